#pragma once

#include "common/FilterBarSnapshot.h"

#include <vector>

#include <QDateTime>
#include <QFont>
#include <QPointer>
#include <QWidget>

class CFilterBarState;
class CSkinnedButton;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

// The controls under the main list: the period pickers and "auto", the users view's paging boxes and
// duplicates box, the card-learning choices, the buttons of the same rows, and the door filter and
// download node lists that open above "button_doorFilter". The bar shows the ones the current view
// uses, lays them out in rows stacked upward from the list's bottom edge, and keeps a plain-value
// snapshot of their values in a CFilterBarState, which is all that the views, the loaders and the
// monitor thread read. UI thread only, like every widget.
class CFilterBar : public QWidget {
    Q_OBJECT

public:
    // Creates every control with its language key as caption (translated with the main window). The
    // two check lists are children of `parent`, since they open over the list; the bar deletes them.
    CFilterBar(CFilterBarState& state, const QFont& controlFont, const QFont& boldFont, QWidget* parent);
    ~CFilterBar() override;

    // The controls in the order of their ids (the main window registers them from 5000 on).
    std::vector<QWidget*> ControlsInIdOrder() const;
    // The controls in the order the rows show them, left to right and row by row, each check list
    // after the button that opens it: the order of Tab.
    std::vector<QWidget*> TabOrder() const;
    // After translation: the check boxes grow to their translated captions.
    void FitCheckBoxesToTexts();

    // The view switch: hides every view widget but "button_saveAndReload", then shows the ones of the
    // view (by the operator's rights) and prepares its dates (a reload keeps the worktime sheet's).
    void HideViewWidgets();
    void ShowViewWidgets(int view, bool reloading = false);

    // Lays the visible controls out in rows, the first row `reserve` shorter (the clock's place), from
    // `bottom` upward, and places the bar around them; the check lists go above "button_doorFilter".
    // Returns the rows' total height.
    int Layout(int left, int bottom, int width);
    // Where the clock may start at the earliest (parent coordinates), as the last layout left it.
    int ClockMinX() const { return m_clockMinX; }

    // Both pickers at once, so that no reader sees one of them changed alone.
    void SetDateRange(const QDateTime& from, const QDateTime& to);
    // The event view's period: from now (or from midnight) to the end of today, by the program clock.
    void SetEventDateRangeToToday(bool fromNow);
    // Takes both pickers as the event view's stored period and ticks "auto".
    void SaveDateRangeAndCheckAuto();
    // The pickers' readings, and both set at once (zero dates are ignored).
    SYSTEMTIME PeriodFrom() const;
    SYSTEMTIME PeriodTo() const;
    void SetPeriod(const SYSTEMTIME& from, const SYSTEMTIME& to);
    bool IsAutoDate() const;
    void SetAutoDate(bool ticked);
    // The operator worked a picker (any change of one that the program did not make, or input that
    // reached it): when either reading differs from the stored period "auto" is unticked, and the
    // readings become the stored period.
    void TakePickerReadings();
    const SYSTEMTIME& StoredDateFrom() const { return m_storedDateFrom; }
    const SYSTEMTIME& StoredDateTo() const { return m_storedDateTo; }

    // A view is about to fill: the start id box shows the number it is read as, the modifier keys
    // held now are noted, and the snapshot is published. Returns it.
    FilterBarSnapshot RecordFillRequest();

    // A row of the door filter or download node list: its text, door id and tick.
    static QTreeWidgetItem* AddCheckRow(QTreeWidget* list, const QString& text, std::uint32_t doorId,
                                        bool ticked);

    QDateTimeEdit* DateFromPicker() const { return m_dateFrom; }
    QDateTimeEdit* DateToPicker() const { return m_dateTo; }
    QCheckBox* AutoDateCheck() const { return m_autoDate; }
    QCheckBox* ShowDuplicatesCheck() const { return m_showDuplicates; }
    QLineEdit* PageStartEdit() const { return m_pageStart; }
    QComboBox* PageSizeCombo() const { return m_pageSize; }
    QComboBox* CardLearningModeCombo() const { return m_cardLearningMode; }
    QComboBox* CardLearningReaderCombo() const { return m_cardLearningReader; }
    QLineEdit* CardLearningCountEdit() const { return m_cardLearningCount; }
    QTreeWidget* DoorFilterList() const;
    QTreeWidget* DownloadNodeList() const;

private:
    // Publishing waits while one of these lives, and happens once when the last one goes.
    class DeferPublishing {
    public:
        explicit DeferPublishing(CFilterBar& bar);
        ~DeferPublishing();
        DeferPublishing(const DeferPublishing&) = delete;
        DeferPublishing& operator=(const DeferPublishing&) = delete;

    private:
        CFilterBar& m_bar;
    };

    struct FlowEntry {
        QWidget* widget;
        int extraGap;
    };

    void CreateControls();
    void CreateUsersViewControls();
    void WatchControls();
    CSkinnedButton* AddButton(const char* caption, int width, bool visible);
    QDateTimeEdit* AddPicker();
    QCheckBox* AddCheckBox(const char* caption, int width);
    QComboBox* AddCombo(int width);
    QTreeWidget* AddCheckList();
    QLineEdit* AddEdit(const QString& text, int width);
    std::vector<FlowEntry> ViewWidgetFlow() const;
    void Publish();
    FilterBarSnapshot ReadControls() const;

    CFilterBarState& m_state;
    QFont m_controlFont;
    QFont m_boldFont;
    std::vector<QWidget*> m_controls;
    int m_deferPublishing = 0;
    bool m_publishPending = false;
    bool m_shiftHeld = false;
    bool m_ctrlHeld = false;
    // The program is setting the pickers: their change is not the operator's choice.
    bool m_settingPickers = false;
    int m_clockMinX = 0;
    SYSTEMTIME m_storedDateFrom;
    SYSTEMTIME m_storedDateTo;

    QDateTimeEdit* m_dateFrom = nullptr;
    QDateTimeEdit* m_dateTo = nullptr;
    CSkinnedButton* m_saveAndReload = nullptr;
    QCheckBox* m_autoDate = nullptr;
    QCheckBox* m_showDuplicates = nullptr;
    CSkinnedButton* m_today = nullptr;
    CSkinnedButton* m_todayBack = nullptr;
    CSkinnedButton* m_todayForward = nullptr;
    CSkinnedButton* m_lastClosedMonth = nullptr;
    CSkinnedButton* m_lastClosedBack = nullptr;
    CSkinnedButton* m_lastClosedForward = nullptr;
    CSkinnedButton* m_doorFilter = nullptr;
    // Children of the parent, guarded since the parent may delete them first. Kept as plain widgets:
    // a list in the middle of its deletion still signals, and is then no tree widget any more.
    QPointer<QWidget> m_doorFilterList;
    QPointer<QWidget> m_downloadNodeList;
    CSkinnedButton* m_filter = nullptr;
    CSkinnedButton* m_openEntrance = nullptr;
    CSkinnedButton* m_openExit = nullptr;
    CSkinnedButton* m_printTicket = nullptr;
    CSkinnedButton* m_computation = nullptr;
    CSkinnedButton* m_editRightTemplates = nullptr;
    CSkinnedButton* m_editBusServices = nullptr;
    CSkinnedButton* m_editWorktimeMonthEnds = nullptr;
    CSkinnedButton* m_downloadUsers = nullptr;
    CSkinnedButton* m_downloadSelectedUsers = nullptr;
    CSkinnedButton* m_editNtakPrograms = nullptr;
    QLineEdit* m_pageStart = nullptr;
    QComboBox* m_pageSize = nullptr;
    QComboBox* m_cardLearningMode = nullptr;
    QComboBox* m_cardLearningReader = nullptr;
    QLineEdit* m_cardLearningCount = nullptr;
};
