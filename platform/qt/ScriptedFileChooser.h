#pragma once

#include "platform/qt/IFileChooser.h"

#include <deque>
#include <vector>

namespace plat {

// A file chooser for tests: records each request and answers from a queue (a folder dialog takes the
// queued choice's path); with the queue empty the dialog is cancelled. Installed for the process
// while it lives.
class ScriptedFileChooser final : public IFileChooser {
public:
    struct ShownDialog {
        bool save;
        FileDialogRequest request;
    };

    ScriptedFileChooser();
    ~ScriptedFileChooser() override;
    ScriptedFileChooser(const ScriptedFileChooser&) = delete;
    ScriptedFileChooser& operator=(const ScriptedFileChooser&) = delete;

    void QueueChoice(std::string path, int filterIndex = 1);
    void QueueCancel();

    const std::vector<ShownDialog>& Shown() const { return m_shown; }
    const std::vector<FolderDialogRequest>& ShownFolderDialogs() const { return m_shownFolderDialogs; }

    std::optional<FileChoice> Save(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<FileChoice> Open(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<std::string> ChooseFolder(QWidget* parent, const FolderDialogRequest& request) override;

private:
    std::optional<FileChoice> Answer(bool save, const FileDialogRequest& request);
    std::optional<FileChoice> NextAnswer();

    IFileChooser* m_previous;
    std::deque<std::optional<FileChoice>> m_answers;
    std::vector<ShownDialog> m_shown;
    std::vector<FolderDialogRequest> m_shownFolderDialogs;
};

} // namespace plat
