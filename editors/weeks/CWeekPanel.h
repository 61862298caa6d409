#pragma once

#include "editors/frame/CRecordPanel.h"
#include "editors/frame/EditorSavers.h"
#include "editors/weeks/WeekCells.h"
#include "editors/weeks/WeekNavigation.h"
#include "editors/weeks/WeekRows.h"
#include "ui/list/ColumnEditor.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CMyListCtrl;
class CSkinnedButton;
class IListRows;
class IPrompter;
class ISqlSession;
class QDateEdit;
class QLabel;
class QSlider;

// The docked panel of a group's rules one ISO week at a time (time zones, work groups): a year
// picker and a week slider (0 to 53) choose the week, whose seven days fill the list, Monday first,
// with the date in column 0 and the panel's rule cells after it. A move of the year or the week loads
// the new week, unless edits are pending: then the move is undone and the operator is asked first.
// A week is copied and pasted into another week or into every week of the year; each pasted week is
// stored at once, in a transaction of its own.
// The week the list holds is stored under the group it was loaded for, never under a group whose id
// was written into the panel afterwards.
class CWeekPanel : public CRecordPanel {
    Q_OBJECT

public:
    static constexpr int kIdList = 1001;
    static constexpr int kIdWeekSlider = 1023;
    static constexpr int kIdYear = 1024;
    static constexpr int kIdWeekLabel = 1025;
    static constexpr int kIdPreviousWeek = 1026;
    static constexpr int kIdNextWeek = 1027;
    static constexpr int kIdCopyWeek = 1028;
    static constexpr int kIdPasteWeek = 1029;
    static constexpr int kIdPasteYear = 1030;

    ~CWeekPanel() override;

    // Loads the shown week of the group in the id field, as a change of the year does.
    void Reload();
    // Settles the pending edits of the shown week: asked unless silent (Yes stores, No drops, Cancel
    // keeps); false when they stay pending.
    bool SaveWeek(bool silent);
    void CopyWeek();
    void PasteWeek();
    // The copied week pasted into each of the weeks and stored, one after the other.
    void PasteIntoWeeks(const std::vector<int>& weeks);

    CMyListCtrl* List() const { return m_list; }
    QSlider* WeekSlider() const { return m_slider; }
    QDateEdit* YearPicker() const { return m_year; }
    // The year and week the controls show.
    WeekNavigation::Week ShownWeek() const;
    // The group the list's week belongs to; 0 before a load.
    std::uint32_t LoadedGroupId() const { return m_loadedGroupId; }
    bool IsLoadComplete() const { return m_loadComplete; }

protected:
    // `ruleCells` columns follow the date; `title` names the list's report.
    CWeekPanel(QWidget* owner, int ruleCells, std::string reportTitle);

    bool LoadRecord() override;
    bool SettlePendingEdits() override { return SaveWeek(false); }
    void resizeEvent(QResizeEvent* event) override;

    // A static text of the panel, painted on the panel's colour.
    QLabel* AddStaticText(const QString& text, const QRect& place);
    // Builds the controls; the panel's own controls are built before, so that it can place its third
    // row (y in dialog units) above the list.
    void BuildControls();
    // The rule columns with their headers and widths.
    virtual void InsertRuleColumns() = 0;
    // A date or a time column's width: the width given, or what its caption and its texts need in the
    // program's font.
    int DateColumnWidth(int specified) const;
    int TimeColumnWidth(int specified, const std::string& caption) const;
    // The editors of every column (column 0 none).
    virtual std::vector<ColumnEditor> RuleEditors() const = 0;
    // What time a rule column's hours and minutes are; none for a column of another kind.
    virtual std::optional<TimeCellKind> TimeKind(int column) const = 0;
    // The group's rules of the seven days on the open session; `reloadChoices` when the panel is to
    // read its choices again first.
    virtual WeekRows ReadWeek(ISqlSession& session, IPrompter& prompter, std::uint32_t groupId,
                              const std::array<std::string, 7>& days, bool reloadChoices) = 0;
    // What the panel reads besides the week on the same session (the holidays); false when it failed.
    virtual bool ReadAfterWeek(ISqlSession& /*session*/, IPrompter& /*prompter*/) { return true; }
    virtual SetReplacement WeekReplacement(std::uint32_t groupId, const IListRows& rows) const = 0;

    // Loads the shown week; false after a failure it has shown (the list keeps what was read).
    bool LoadWeek(bool reloadChoices);
    // The week last loaded (its year, when the year picker has been moved since).
    WeekNavigation::Week StoredWeek() const { return m_navigation.Stored(); }
    // After a copy: the panel's own paste buttons are enabled too.
    virtual void OnWeekCopied() {}
    // The copy buffer holds a week.
    bool HasCopiedWeek() const { return !m_copied.empty(); }
    // The weeks the slider moves to one by one (the pastes) are stored as loaded.
    void ShowWeekOnSlider(int week);
    // The day labels beside the rows ("Hétfő:" ... "Vasárnap:"), Monday first.
    const std::array<QLabel*, 7>& DayLabels() const { return m_dayLabels; }
    // The slot of the panel's statements on the server link.
    static constexpr int kSlot = 0;
    // Where the list starts, below the panel's rows.
    static constexpr int kListTopDlu = 54;
    static constexpr int kListLeftDlu = 46;

private:
    void OnNavigationRequest();
    void ApplyNavigation(WeekNavigation::Step step);
    void PlaceDayLabels();
    void PrepareList(bool editable);
    // A typed time cell that would be stored as another time than the one typed is refused: the operator
    // is told and the cell keeps its value.
    void OnCellEdited();

    int m_ruleCells;
    std::string m_reportTitle;
    CMyListCtrl* m_list;
    QDateEdit* m_year = nullptr;
    QSlider* m_slider = nullptr;
    QLabel* m_weekLabel = nullptr;
    std::array<QLabel*, 7> m_dayLabels{};
    WeekNavigation m_navigation;
    std::uint32_t m_loadedGroupId = 0;
    bool m_loadComplete = false;
    std::vector<std::vector<std::string>> m_copied;
    QSize m_builtSize;
    QSize m_builtListSize;
};
