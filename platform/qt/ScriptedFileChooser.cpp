/*
 * Test file chooser that becomes the process chooser while it lives. Save, Open and ChooseFolder
 * each log their request and draw from one shared queue of answers. Queued choices are therefore
 * consumed in call order, whichever kind of dialog asks. A queued nullopt stands for a cancel.
 */
#include "platform/qt/ScriptedFileChooser.h"

#include <utility>

namespace plat {

ScriptedFileChooser::ScriptedFileChooser() : m_previous(SetFileChooser(this)) {}

ScriptedFileChooser::~ScriptedFileChooser() {
    SetFileChooser(m_previous);
}

void ScriptedFileChooser::QueueChoice(std::string path, int filterIndex) {
    m_answers.push_back(FileChoice{std::move(path), filterIndex});
}

void ScriptedFileChooser::QueueCancel() {
    m_answers.push_back(std::nullopt);
}

std::optional<FileChoice> ScriptedFileChooser::Save(QWidget* /*parent*/, const FileDialogRequest& request) {
    return Answer(true, request);
}

std::optional<FileChoice> ScriptedFileChooser::Open(QWidget* /*parent*/, const FileDialogRequest& request) {
    return Answer(false, request);
}

std::optional<std::string> ScriptedFileChooser::ChooseFolder(QWidget* /*parent*/,
                                                             const FolderDialogRequest& request) {
    m_shownFolderDialogs.push_back(request);
    std::optional<FileChoice> answer = NextAnswer();
    // A folder dialog drops the choice's filterIndex and returns only the path; a cancel or an
    // empty queue gives nullopt.
    if (!answer)
        return std::nullopt;
    return std::move(answer->path);
}

std::optional<FileChoice> ScriptedFileChooser::Answer(bool save, const FileDialogRequest& request) {
    // The request is logged before the answer is drawn, so Shown() lists dialogs that met an empty
    // queue too.
    m_shown.push_back({save, request});
    return NextAnswer();
}

std::optional<FileChoice> ScriptedFileChooser::NextAnswer() {
    if (m_answers.empty())
        return std::nullopt;
    std::optional<FileChoice> answer = std::move(m_answers.front());
    m_answers.pop_front();
    return answer;
}

} // namespace plat
