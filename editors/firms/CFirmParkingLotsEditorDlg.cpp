/*
 * Builds a fixed-size modal dialog for one firm, with widgets placed in dialog units: a read-only
 * firm field, a three-column quota list, two info-panel switches and two picture frames.
 * OnInitDialog fills the list, the switches and the pictures from LoadFirmParkingLots, and fetches
 * each picture from the server's file store. A double click on a frame runs ChooseAndUpload, which
 * sends a checked JPEG up and records its new name in the database. Closing goes through OnCancel,
 * which hands the rows and switches to SaveFirmParkingLots and ends the dialog only when that
 * returns true.
 */
#include "editors/firms/CFirmParkingLotsEditorDlg.h"

#include "common/CLanguageTable.h"
#include "common/SqlText.h"
#include "editors/firms/CFirmPictureFrame.h"
#include "editors/firms/FirmParkingLots.h"
#include "editors/frame/JpegCheck.h"
#include "net/ServerConnections.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/IFileChooser.h"
#include "platform/qt/IMessageBox.h"
#include "ui/LanguageTranslation.h"
#include "ui/buttons/CDockedPanel.h"
#include "ui/list/CMyListCtrl.h"
#include "views/frame/CListCtrlRows.h"
#include "views/frame/CellTexts.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryFile>

namespace {

constexpr int kSlot = 0;
// Pixels taken off the right and bottom of the list's dialog-unit rectangle.
constexpr int kScrollBarRoom = 12;
constexpr int kAreaColumnWidth = 400;
constexpr int kLotsColumnWidth = 130;
// Passed as the length of the text editors of both quota cells.
constexpr int kLotsLength = 10;
constexpr const char* kCaption = "KorvantaClient";

std::string Text(std::string_view key) {
    return g_languageTable.GetText(key);
}

// The box is lowered beneath its siblings, so the frames and check boxes placed over its area stay
// on top and keep receiving clicks.
QGroupBox* Group(const char* key, const QRect& place, QWidget* parent) {
    auto* group = new QGroupBox(QString::fromLatin1(key), parent);
    group->setGeometry(place);
    group->lower();
    return group;
}

// The picture's bytes from the file store; none when the name is not a JPEG's or nothing came.
QImage FetchPicture(const std::string& fileName) {
    if (!IsShownPictureName(fileName) || !g_serverConnection.Connect())
        return {};
    std::vector<std::uint8_t> bytes;
    if (!g_serverConnection.DownloadServerFile(FirmPicturePath(fileName), bytes))
        return {};
    // Bytes that do not decode as a JPEG also give a null image.
    return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "JPEG");
}

} // namespace

// Every widget is created with the dialog as its parent, so Qt deletes them with it. The title and
// check-box captions are language keys, left for TranslateWindow at the end of the constructor.
CFirmParkingLotsEditorDlg::CFirmParkingLotsEditorDlg(std::uint32_t firmId, const std::string& firmName,
                                                     QWidget* parent)
    : plat::DialogBase(parent), m_firmId(firmId), m_firmName(firmName), m_session(g_serverConnection, kSlot),
      m_prompter(this), m_firm(new QLineEdit(this)), m_lots(new CMyListCtrl(this)),
      m_showOnInfoPanel(new QCheckBox(QStringLiteral("dialog_firmParkingLotsEditor_showOnInfoPanel"), this)),
      m_doubleSizedLogo(new QCheckBox(QStringLiteral("dialog_firmParkingLotsEditor_doubleSizedLogo"), this)),
      m_logo(new CFirmPictureFrame(this)), m_map(new CFirmPictureFrame(this)) {
    setWindowTitle(QStringLiteral("dialog_firmParkingLotsEditor"));
    // Only the size of the 464×369 dialog-unit rectangle is used, and the window cannot be
    // resized.
    setFixedSize(plat::DluRectToPixels(0, 0, 464, 369).size());
    m_firm->setGeometry(plat::DluRectToPixels(7, 7, 450, 14));
    m_firm->setReadOnly(true);
    m_firm->setText(QString::fromStdString(IdReferenceText(firmId, firmName)));
    m_lots->setGeometry(
        plat::DluRectToPixels(7, 26, 450, 160).adjusted(0, 0, -kScrollBarRoom, -kScrollBarRoom));
    m_showOnInfoPanel->setGeometry(plat::DluRectToPixels(7, 190, 220, 10));
    m_doubleSizedLogo->setGeometry(plat::DluRectToPixels(235, 190, 220, 10));
    Group("dialog_firmParkingLotsEditor_logoTitle", plat::DluRectToPixels(7, 204, 222, 158), this);
    Group("dialog_firmParkingLotsEditor_mapTitle", plat::DluRectToPixels(235, 204, 222, 158), this);
    m_logo->setGeometry(plat::DluRectToPixels(14, 216, 208, 139));
    m_map->setGeometry(plat::DluRectToPixels(242, 216, 208, 139));
    // Each widget is tied to its control id from the header.
    RegisterItem(kIdFirm, m_firm);
    RegisterItem(kIdLots, m_lots);
    RegisterItem(kIdShowOnInfoPanel, m_showOnInfoPanel);
    RegisterItem(kIdDoubleSizedLogo, m_doubleSizedLogo);
    RegisterItem(kIdLogo, m_logo);
    RegisterItem(kIdMap, m_map);
    TranslateWindow(g_languageTable, this);
    m_firm->setAccessibleName(QStringLiteral("Cég"));
    m_lots->setAccessibleName(QStringLiteral("Parkolóhely kvóták"));
    m_showOnInfoPanel->setAccessibleName(QStringLiteral("Megjelenítés az információs táblán"));
    m_doubleSizedLogo->setAccessibleName(QStringLiteral("Dupla méretű logó"));
    m_logo->setAccessibleName(QStringLiteral("Logó (dupla kattintás: feltöltés)"));
    m_map->setAccessibleName(QStringLiteral("Térkép (dupla kattintás: feltöltés)"));
    // The picture frames stay out of the Tab chain, since a plain QWidget takes no focus by
    // default.
    setTabOrder(m_firm, m_lots);
    setTabOrder(m_lots, m_showOnInfoPanel);
    setTabOrder(m_showOnInfoPanel, m_doubleSizedLogo);
    // A frame emits DoubleClicked only for the left button.
    connect(m_logo, &CFirmPictureFrame::DoubleClicked, this, [this] { ChooseAndUpload(FirmPicture::kLogo); });
    connect(m_map, &CFirmPictureFrame::DoubleClicked, this, [this] { ChooseAndUpload(FirmPicture::kMap); });
}

CFirmParkingLotsEditorDlg::~CFirmParkingLotsEditorDlg() = default;

// Loading is kept apart from construction; RunFirmParkingLotsEditor calls this before running the
// dialog modally.
void CFirmParkingLotsEditorDlg::OnInitDialog() {
    LoadLots();
}

// Any value other than kLogo gives the map frame.
CFirmPictureFrame* CFirmParkingLotsEditorDlg::Frame(FirmPicture picture) const {
    return picture == FirmPicture::kLogo ? m_logo : m_map;
}

void CFirmParkingLotsEditorDlg::LoadLots() {
    ListPopupSettings popup = ListPopupSettings::ForView(Text, "dialog_firmParkingLotsEditor", false);
    m_lots->Reset(popup);
    // Sorting stays off, so rows keep their insertion order and the all-areas row stays first.
    m_lots->EnableSorting(false);
    // Each column's id equals its position, and QuotaReplacement reads the rows back by these ids.
    m_lots->InsertColumnWithId(
        kLotsAreaColumn, {Text("dialog_firmParkingLotsEditor_area"), ColumnAlign::Left, kAreaColumnWidth},
        kAreaColumnWidth, kLotsAreaColumn);
    m_lots->InsertColumnWithId(
        kLotsNormalColumn,
        {Text("dialog_firmParkingLotsEditor_normalLots"), ColumnAlign::Right, kLotsColumnWidth},
        kLotsColumnWidth, kLotsNormalColumn);
    m_lots->InsertColumnWithId(
        kLotsPriorityColumn,
        {Text("dialog_firmParkingLotsEditor_priorityLots"), ColumnAlign::Right, kLotsColumnWidth},
        kLotsColumnWidth, kLotsPriorityColumn);
    // When the session does not open, the load is empty: the list has no rows, both switches are
    // unchecked, and both frames draw nothing.
    const FirmParkingLotsLoad load = LoadFirmParkingLots(
        m_session, m_firmId, Text("dialog_firmParkingLotsEditor_allAreas"), Text("common_notDefined"));
    for (const AreaQuota& quota : load.quotas) {
        // Inserting at the current count appends, which keeps the load's order.
        const int row = m_lots->InsertItem(m_lots->GetItemCount(), quota.label);
        m_lots->SetItemText(row, kLotsNormalColumn, quota.normalLots);
        m_lots->SetItemText(row, kLotsPriorityColumn, quota.priorityLots);
    }
    // The area column cannot be edited; only the two quota columns get text editors.
    m_lots->SetColumnEditors({ColumnEditor::None(), ColumnEditor::Text(kLotsLength, true, false),
                              ColumnEditor::Text(kLotsLength, true, false)});
    m_showOnInfoPanel->setChecked(load.infoPanel.showOnInfoPanel);
    m_doubleSizedLogo->setChecked(load.infoPanel.doubleSizedLogo);
    LoadPicture(FirmPicture::kLogo, load.infoPanel.logo);
    LoadPicture(FirmPicture::kMap, load.infoPanel.map);
}

void CFirmParkingLotsEditorDlg::LoadPicture(FirmPicture picture, const std::string& fileName) {
    Frame(picture)->SetPicture(FetchPicture(fileName), QString::fromStdString(fileName));
}

// When the chooser returns nothing (the user cancelled), no message is shown. The filter only
// narrows what the chooser lists; UploadPicture checks the suffix and the content again.
void CFirmParkingLotsEditorDlg::ChooseAndUpload(FirmPicture picture) {
    plat::FileDialogRequest request;
    request.title = Text("dialog_userEdit_uploadTitle");
    request.filters = {{"JPEG " + Text("common_imageFiles") + " (*.jpg;*.jpeg;)", "*.jpg;*.jpeg;"}};
    request.promptOverwrite = false;
    const std::optional<plat::FileChoice> choice = plat::CurrentFileChooser().Open(this, request);
    if (!choice)
        return;
    const bool uploaded = UploadPicture(picture, choice->path);
    // Every failing step of UploadPicture ends in the same failure message, shown with a warning
    // icon.
    plat::ShowMessage(
        this, Text(uploaded ? "dialog_userEdit_uploadSucceeded" : "dialog_userEdit_uploadFailed"), kCaption,
        plat::MessageButtons::Ok, uploaded ? plat::MessageIcon::Information : plat::MessageIcon::Warning);
}

// Steps run in this order: suffix, read, JPEG check, temporary copy, upload, display, database.
// The frame and the database change only after the upload succeeded. True means the file reached
// the store; the database update that follows does not affect the result.
bool CFirmParkingLotsEditorDlg::UploadPicture(FirmPicture picture, const std::string& localPath) {
    // Example: "C:\pics\Logo.JPEG" gives ".jpeg", so the logo of firm 42 is stored as
    // "logo_0000000042.jpeg".
    const std::optional<std::string> suffix = UploadSuffix(localPath);
    if (!suffix)
        return false;
    QFile file(QString::fromStdString(localPath));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (!IsJpegPicture(bytes))
        return false;
    // What goes up is the bytes checked here, not whatever the file holds by then.
    QTemporaryFile checked;
    // Every byte must be written and flushed before the upload reads the file by its name. The
    // temporary file is removed when it goes out of scope.
    if (!checked.open() || checked.write(bytes) != bytes.size() || !checked.flush())
        return false;
    const std::string name = FirmPictureName(picture, m_firmId, *suffix);
    if (!g_serverConnection.Connect() ||
        !g_serverConnection.UploadServerFile(checked.fileName().toStdString(), FirmPicturePath(name)))
        return false;
    Frame(picture)->SetPicture(QImage::fromData(bytes, "JPEG"), QString::fromStdString(name));
    // The closer closes the session at the end of this block. The audit query runs only after the
    // update itself succeeded.
    if (m_session.Open() == ISqlSession::OpenResult::kOpen) {
        const SqlSessionCloser closer(m_session);
        const std::string statement = FirmPictureStatement(picture, m_firmId, name);
        if (m_session.Execute(statement))
            m_session.Execute(BuildAuditQuery(statement));
    }
    return true;
}

// A false result, from Cancel on the question or from a failed replace, keeps the dialog open.
// Passing silent as false makes sure the question is asked.
void CFirmParkingLotsEditorDlg::OnCancel() {
    CListCtrlRows rows(*m_lots);
    if (SaveFirmParkingLots(m_session, m_prompter, m_firmId, rows, m_showOnInfoPanel->isChecked(),
                            m_doubleSizedLogo->isChecked(), false))
        EndDialog(plat::kIdCancel);
}

void CFirmParkingLotsEditorDlg::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    CDockedPanel::PaintPanelBackground(painter, size());
}
