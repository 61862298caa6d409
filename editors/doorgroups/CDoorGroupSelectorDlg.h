#pragma once

#include "editors/doorgroups/DoorGroupPaths.h"
#include "platform/qt/DialogBase.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class QComboBox;
class QLineEdit;
class CServerConnection;
class ISqlSession;
class IPrompter;

// The small modal picker of a door group whose name is a path of up to three levels: one drop-down
// list per level, and above them the group the choices lead to.
class CDoorGroupSelectorDlg : public plat::DialogBase {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 179;
    static constexpr int kIdChosen = 1067;
    static constexpr int kIdLevel1 = 1066;
    static constexpr int kIdLevel2 = 1068;
    static constexpr int kIdLevel3 = 1069;
    static constexpr int kIdAccept = 1085;
    static constexpr int kIdClose = 1003;

    explicit CDoorGroupSelectorDlg(QWidget* parent = nullptr);
    ~CDoorGroupSelectorDlg() override;

    // Reads the groups on the session (slot 3 of the server link in the program); false when none was
    // read, each failure shown in its box.
    bool LoadDoorGroups(ISqlSession& session, IPrompter& prompter);
    // The group the choices lead to; nothing before any group was read.
    std::optional<DoorGroupCascade::Entry> Chosen() const { return m_cascade.Result(); }
    QComboBox* Level(int level) const { return m_levels[static_cast<std::size_t>(level)]; }

protected:
    void OnOK() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void ShowCascade();
    void OnLevelChosen(int level, int item);

    DoorGroupCascade m_cascade;
    QLineEdit* m_chosen;
    std::array<QComboBox*, DoorGroupCascade::kLevels> m_levels;
    QPoint m_dragOffset;
};

// A door group the operator picked in the selector.
struct DoorGroupPick {
    std::uint32_t id = 0;
    // "[%010u] name"
    std::string text;
};

// Runs the selector modally, its groups read on the connection; nothing when the operator cancelled or
// no group could be chosen, so that the caller keeps what it had.
std::optional<DoorGroupPick> RunDoorGroupSelector(QWidget* parent, CServerConnection& connection);
