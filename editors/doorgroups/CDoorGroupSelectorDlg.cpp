/*
 * Shows a frameless modal picker that leads the operator through up to three drop-down levels to
 * one door group. LoadDoorGroups reads every group's id and name into the cascade, and ShowCascade
 * fills each level's box from it. Each pick goes through OnLevelChosen into the cascade and
 * redraws all levels, the chosen-group field and the accept button's state. RunDoorGroupSelector
 * ties the dialog to a server session and a message-box prompter, runs it, and turns the final
 * entry into a pick. The window draws its own gradient frame and is dragged by its body.
 */
#include "editors/doorgroups/CDoorGroupSelectorDlg.h"

#include "common/CLanguageTable.h"
#include "editors/frame/EditorMessages.h"
#include "platform/core/NumberText.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/IDialogRunner.h"
#include "ui/LanguageTranslation.h"
#include "ui/buttons/CSkinnedButton.h"
#include "ui/buttons/GradientFrame.h"
#include "ui/controls/SetReadOnlyFieldText.h"
#include "views/frame/CMessageBoxPrompter.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/CellTexts.h"
#include "views/frame/ISqlSession.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kSlot = 3;
constexpr COLORREF kColour = 0xB0B090;
constexpr COLORREF kFrameLight = 0xD0D0B0;
constexpr COLORREF kFrameShadow = 0x707050;
constexpr const char* kChooseText = "[0000000000] Kérem válasszon!";
constexpr const char* kLevelNames[DoorGroupCascade::kLevels] = {"Első szint", "Második szint",
                                                                "Harmadik szint"};

} // namespace

CDoorGroupSelectorDlg::CDoorGroupSelectorDlg(QWidget* parent)
    : plat::DialogBase(parent, Qt::Dialog | Qt::FramelessWindowHint), m_chosen(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Ajtócsoport választása"));
    resize(plat::DluRectToPixels(0, 0, 204, 112).size());
    auto* frame = new QGroupBox(QStringLiteral("dialog_userEdit_doorGroup"), this);
    frame->setGeometry(plat::DluRectToPixels(7, 4, 190, 82));
    // Beneath the field it frames: the pointer over the field reaches it and shows its tooltip.
    frame->lower();
    m_chosen->setReadOnly(true);
    m_chosen->setGeometry(plat::DluRectToPixels(14, 16, 176, 12));
    m_chosen->setAccessibleName(QStringLiteral("Választott ajtócsoport"));
    RegisterItem(kIdChosen, m_chosen);
    const int ids[DoorGroupCascade::kLevels] = {kIdLevel1, kIdLevel2, kIdLevel3};
    for (int level = 0; level < DoorGroupCascade::kLevels; ++level) {
        auto* box = new QComboBox(this);
        box->setGeometry(plat::DluRectToPixels(14, 32 + level * 17, 176, 14));
        box->setAccessibleName(QString::fromUtf8(kLevelNames[level]));
        RegisterItem(ids[level], box);
        // The lambda captures the level index, so a single handler serves all three boxes.
        connect(box, &QComboBox::activated, this, [this, level](int item) { OnLevelChosen(level, item); });
        m_levels[static_cast<std::size_t>(level)] = box;
    }
    auto* accept = new CSkinnedButton(QStringLiteral("OK"), this);
    accept->setGeometry(plat::DluRectToPixels(147, 91, 50, 14));
    accept->setAccessibleName(QStringLiteral("Rendben"));
    RegisterItem(kIdAccept, accept);
    auto* close = new CSkinnedButton(QStringLiteral("×"), this);
    close->setGeometry(plat::DluRectToPixels(7, 91, 14, 14));
    close->setAccessibleName(QStringLiteral("Bezárás"));
    RegisterItem(kIdClose, close);
    connect(this, &plat::DialogBase::Command, this, [this](int id) {
        if (id == kIdAccept)
            OnOK();
        else if (id == kIdClose)
            OnCancel();
    });
    setTabOrder(m_levels[0], m_levels[1]);
    setTabOrder(m_levels[1], m_levels[2]);
    setTabOrder(m_levels[2], accept);
    setTabOrder(accept, close);
    TranslateWindow(g_languageTable, this);
}

CDoorGroupSelectorDlg::~CDoorGroupSelectorDlg() = default;

bool CDoorGroupSelectorDlg::LoadDoorGroups(ISqlSession& session, IPrompter& prompter) {
    std::vector<DoorGroupCascade::Entry> entries;
    // If the session cannot be opened, the empty list is still handed to the cascade below, so the
    // boxes are cleared rather than left stale.
    if (OpenEditorSession(session, prompter)) {
        const SqlSessionCloser closer(session);
        const ISqlSession::ReadResult read = session.Read(
            "select id, name from doorgroups order by name asc", [&entries](const ResultRow& row) {
                entries.push_back({plat::LeadingUint32(row.Text(0)), row.Text(1)});
            });
        // A failed read drops any rows already collected, so a partial list is never offered.
        if (!CheckRead(read, prompter))
            entries.clear();
    }
    m_cascade.SetEntries(std::move(entries));
    // The prompt appears only when there is something to choose from; with no groups the field is
    // emptied.
    SetReadOnlyFieldText(*m_chosen, m_cascade.IsEmpty() ? QString() : QString::fromUtf8(kChooseText));
    ShowCascade();
    // Returns false for an empty result, but the caller still runs the dialog with empty boxes and
    // a disabled accept button.
    return !m_cascade.IsEmpty();
}

void CDoorGroupSelectorDlg::ShowCascade() {
    for (int level = 0; level < DoorGroupCascade::kLevels; ++level) {
        QComboBox* box = m_levels[static_cast<std::size_t>(level)];
        // Blocks the box's signals while it is cleared, refilled and reselected, so the rebuild
        // raises none of them.
        const QSignalBlocker blocker(box);
        box->clear();
        for (const std::string& item : m_cascade.Items(level))
            box->addItem(QString::fromStdString(item));
        box->setCurrentIndex(m_cascade.Chosen(level));
    }
    // Without a result, the field keeps the text it last had, which is the prompt after loading.
    if (const std::optional<DoorGroupCascade::Entry> entry = m_cascade.Result())
        SetReadOnlyFieldText(*m_chosen, QString::fromStdString(IdReferenceText(entry->id, entry->name)));
    // Nothing to accept before a group is chosen.
    if (QWidget* accept = Item(kIdAccept))
        accept->setEnabled(m_cascade.Result().has_value());
}

void CDoorGroupSelectorDlg::OnLevelChosen(int level, int item) {
    m_cascade.Choose(level, item);
    ShowCascade();
}

void CDoorGroupSelectorDlg::OnOK() {
    // An accept without a chosen group returns without closing, so the dialog stays open.
    if (!m_cascade.Result())
        return;
    EndDialog(plat::kIdOk);
}

void CDoorGroupSelectorDlg::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    DrawGradientFrame(painter, 0, 0, width(), height(), true, kColour, 4, kFrameLight, kFrameShadow, false);
}

// With no title bar, the body is the drag handle: the press stores the cursor's offset from the
// window's corner.
void CDoorGroupSelectorDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    plat::DialogBase::mousePressEvent(event);
}

void CDoorGroupSelectorDlg::mouseMoveEvent(QMouseEvent* event) {
    // Keeps that offset while the left button is held: a window at (100,100) pressed at (130,110)
    // has offset (30,10), and a move to (200,150) places it at (170,140).
    if ((event->buttons() & Qt::LeftButton) != 0)
        move(event->globalPosition().toPoint() - m_dragOffset);
    plat::DialogBase::mouseMoveEvent(event);
}

std::optional<DoorGroupPick> RunDoorGroupSelector(QWidget* parent, CServerConnection& connection) {
    CDoorGroupSelectorDlg selector(parent);
    CServerSqlSession session(connection, kSlot);
    CMessageBoxPrompter prompter(parent);
    // The load result is not checked: an empty or failed load still shows the dialog, and the id-0
    // check below then yields nothing.
    selector.LoadDoorGroups(session, prompter);
    if (plat::RunModal(selector) != plat::kIdOk)
        return std::nullopt;
    const std::optional<DoorGroupCascade::Entry> entry = selector.Chosen();
    // Id 0 is refused as well, so a row whose id text did not parse to a number is never returned
    // as a pick.
    if (!entry || entry->id == 0)
        return std::nullopt;
    return DoorGroupPick{entry->id, IdReferenceText(entry->id, entry->name)};
}
