/*
 * Builds the docked user information panel and keeps its two stored pictures in step with the
 * selected event. ShowEventInfo only records the wanted picture names and repaints the frames
 * whose name changed; paintEvent then calls LoadRequestedPictures, which loads each name once and
 * draws both pictures inside their box frames. ShowLifeSignals keeps one top-level tree item per
 * controller text, found again by that text, so later results update items instead of adding new
 * ones.
 */
#include "editors/users/CUserInfoDlg.h"

#include "editors/users/EventImageNames.h"
#include "editors/users/UserEditorRules.h"
#include "net/ServerConnections.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/IMessageBox.h"
#include "platform/qt/IShellOpener.h"
#include "platform/qt/OpenPathOrTell.h"
#include "ui/controls/PlainLabel.h"
#include "ui/controls/SetValueLabelText.h"
#include "views/frame/CServerSqlSession.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeWidget>

QPointer<CUserInfoDlg> g_userInfoDlg;

namespace {

constexpr int kSlot = 2;
constexpr const char* kCaption = "KorvantaClient";

// The tree's pictures: a grey dot (none), an amber one (late) and a green one (alive).
QIcon Dot(const QColor& colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(160));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return QIcon(pixmap);
}

// Builds the three icons once, on the first call; the index must be 0, 1 or 2, which is why
// kImageLate and kImageAlive are 1 and 2.
const QIcon& TreeImage(int index) {
    static const QIcon images[] = {Dot(QColor(150, 150, 150)), Dot(QColor(230, 160, 20)),
                                   Dot(QColor(40, 170, 60))};
    return images[index];
}

// Searches the top-level items and their children for an exact match and returns the first one, or
// null when nothing matches.
QTreeWidgetItem* FindItemByText(QTreeWidget& tree, const QString& text) {
    const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

} // namespace

// Sized from 413 by 360 dialog units; statements and pictures use the program's server connection
// until SetConnection replaces it.
CUserInfoDlg::CUserInfoDlg(QWidget* owner)
    : CDockedPanel(owner, plat::DluRectToPixels(0, 0, 413, 360).size(), DockCorner::BottomRight),
      m_connection(&g_serverConnection) {
    setWindowTitle(QStringLiteral("Felhasználó adatai"));
    const auto frame = [this](int id, QRect place, const char* accessibleName) {
        auto* picture = new QFrame(this);
        picture->setFrameShape(QFrame::Box);
        picture->setGeometry(plat::DluRectToPixels(place.x(), place.y(), place.width(), place.height()));
        picture->setAccessibleName(QString::fromUtf8(accessibleName));
        RegisterItem(id, picture);
    };
    frame(kIdEventImage, {6, 7, 197, 136}, "Esemény képe");
    frame(kIdUserPhoto, {6, 148, 197, 136}, "Felhasználó fényképe");
    AddText(kIdUser, "dialog_userinfo_user", 287, "Felhasználó");
    AddText(kIdFirm, "dialog_userinfo_company", 309, "Cég");
    AddText(kIdDepartment, "dialog_userinfo_department", 332, "Osztály");

    // Registered as kIdParkingPart, so hiding that item also hides the tree, which is its child.
    auto* lifeSignals = new QGroupBox(QStringLiteral("dialog_vendingMachines"), this);
    lifeSignals->setGeometry(plat::DluRectToPixels(209, 7, 197, 346));
    lifeSignals->setAccessibleName(QStringLiteral("Eszközök életjelei"));
    PaintAsStatic(lifeSignals);
    RegisterItem(kIdParkingPart, lifeSignals);
    m_tree = new QTreeWidget(lifeSignals);
    m_tree->setHeaderHidden(true);
    m_tree->setGeometry(plat::DluRectToPixels(6, 11, 185, 327));
    m_tree->setAccessibleName(QStringLiteral("Eszközök életjelei"));
    m_tree->setIconSize(QSize(16, 16));
    RegisterItem(kIdTree, m_tree);
    AddCloseButton(0);
}

CUserInfoDlg::~CUserInfoDlg() = default;

// The label, not its group box, is registered under the id; the caption shows the key exactly as
// given.
QLabel* CUserInfoDlg::AddText(int id, const char* groupKey, int top, const char* accessibleName) {
    auto* group = new QGroupBox(QString::fromLatin1(groupKey), this);
    group->setGeometry(plat::DluRectToPixels(6, top, 197, 21));
    PaintAsStatic(group);
    auto* text = new PlainLabel(group);
    text->setGeometry(plat::DluRectToPixels(6, 8, 185, 8));
    text->setAccessibleName(QString::fromUtf8(accessibleName));
    RegisterItem(id, text);
    return text;
}

void CUserInfoDlg::ShowValue(int id, const std::string& text) {
    SetValueLabelText(*ItemAs<QLabel>(id), QString::fromStdString(text));
}

void CUserInfoDlg::TextsFitted() {
    // Fitted again in another font: what the labels show of their values is judged in it.
    for (const int id : {kIdUser, kIdFirm, kIdDepartment}) {
        auto* label = ItemAs<QLabel>(id);
        SetValueLabelText(*label, label->text());
    }
}

void CUserInfoDlg::ShowEventInfo(const std::string& note, const std::string& user, const std::string& firm,
                                 const std::string& department, std::uint32_t eventId) {
    const std::uint32_t userId = UserIdOfReference(user);
    // The name taken from the note is kept when eventId is 0, when the session does not open, or
    // when the query returns only empty text; a non-empty path from the server replaces it.
    m_requestedEventImage = EventImageNameFromNote(note, eventId);
    if (eventId != 0) {
        CServerSqlSession session(*m_connection, kSlot);
        if (session.Open() == ISqlSession::OpenResult::kOpen) {
            SqlSessionCloser closer(session);
            session.Read(BuildEventImagePathStatement(eventId), [this](const ResultRow& row) {
                if (!row.Text(0).empty())
                    m_requestedEventImage = row.Text(0);
            });
        }
    }
    // A user text that resolves to id 0 names no user, so all three texts are blanked and no photo
    // is requested.
    ShowValue(kIdUser, userId != 0 ? user : std::string());
    ShowValue(kIdFirm, userId != 0 ? firm : std::string());
    ShowValue(kIdDepartment, userId != 0 ? department : std::string());
    m_requestedPhoto = userId != 0 ? UserPhotoName(userId) : std::string();
    // Only a frame whose requested name differs from its loaded name is repainted, and that
    // repaint does the loading.
    if (m_requestedEventImage != m_loadedEventImage)
        update(Item(kIdEventImage)->geometry());
    if (m_requestedPhoto != m_loadedPhoto)
        update(Item(kIdUserPhoto)->geometry());
}

void CUserInfoDlg::LoadRequestedPictures() {
    // The loaded name is recorded even when loading fails, so a missing picture is not tried again
    // until another name is requested. Clear comes first, so an empty name leaves the frame blank.
    if (m_requestedEventImage != m_loadedEventImage) {
        m_eventImage.Clear();
        if (!m_requestedEventImage.empty())
            m_eventImage.Load(*m_connection, m_requestedEventImage);
        m_loadedEventImage = m_requestedEventImage;
    }
    if (m_requestedPhoto != m_loadedPhoto) {
        m_photo.Clear();
        if (!m_requestedPhoto.empty())
            m_photo.Load(*m_connection, m_requestedPhoto);
        m_loadedPhoto = m_requestedPhoto;
    }
}

void CUserInfoDlg::ShowLifeSignals(const std::vector<LifeSignalItem>& items) {
    for (const LifeSignalItem& signal : items) {
        const QString text = QString::fromStdString(signal.text);
        const QIcon& image = TreeImage(signal.alive ? kImageAlive : kImageLate);
        QTreeWidgetItem* item = FindItemByText(*m_tree, text);
        if (item == nullptr) {
            item = new QTreeWidgetItem(m_tree, {text});
            for (const std::string& line : signal.lines)
                new QTreeWidgetItem(item, {QString::fromStdString(line)});
        } else {
            // Lines overwrite the existing children by position and extra lines are appended;
            // children beyond the new line count are left unchanged.
            for (std::size_t index = 0; index < signal.lines.size(); ++index) {
                const QString line = QString::fromStdString(signal.lines[index]);
                if (static_cast<int>(index) < item->childCount())
                    item->child(static_cast<int>(index))->setText(0, line);
                else
                    new QTreeWidgetItem(item, {line});
            }
        }
        // This method sets only the late or the alive state, never the grey dot.
        item->setIcon(0, image);
        item->setData(0, Qt::UserRole, signal.alive ? kImageAlive : kImageLate);
    }
}

void CUserInfoDlg::OpenPictureAt(const QPoint& point) {
    // A frame that holds no picture does nothing. Otherwise the picture is written to a file with
    // the given prefix and opened; a warning appears when the file could not be written.
    const auto open = [this](CStoredPicture& picture, const char* prefix) {
        if (!picture.IsHeld())
            return;
        const std::string path = picture.WriteForViewer(prefix);
        if (path.empty())
            plat::ShowMessage(
                this, "A képet nem sikerült elmenteni a megnyitáshoz a felhasználó ideiglenes mappájába.",
                kCaption, plat::MessageButtons::Ok, plat::MessageIcon::Warning);
        else
            plat::OpenPathOrTell(plat::CurrentShellOpener(), this, path,
                                 "A kép elmentve, de nincs olyan program, amely megnyitná a fájlt:\n",
                                 kCaption);
    };
    // The point is in panel coordinates, the same as the frames' geometry; a double click outside
    // both frames docks the panel.
    if (Item(kIdEventImage)->geometry().contains(point))
        open(m_eventImage, "KorvantaEventImage");
    else if (Item(kIdUserPhoto)->geometry().contains(point))
        open(m_photo, "UserEventImage");
    else
        DockToMainList();
}

void CUserInfoDlg::paintEvent(QPaintEvent* event) {
    CDockedPanel::paintEvent(event);
    // Loading happens here, so pictures are fetched only when the panel is actually painted.
    LoadRequestedPictures();
    QPainter painter(this);
    // Each picture is drawn one pixel inside its frame, so the box border stays visible.
    m_eventImage.Draw(painter, Item(kIdEventImage)->geometry().adjusted(1, 1, -1, -1));
    m_photo.Draw(painter, Item(kIdUserPhoto)->geometry().adjusted(1, 1, -1, -1));
}

void CUserInfoDlg::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only the left button opens a picture or docks the panel; other buttons keep the base panel's
    // handling.
    if (event->button() == Qt::LeftButton) {
        OpenPictureAt(event->position().toPoint());
        return;
    }
    CDockedPanel::mouseDoubleClickEvent(event);
}
