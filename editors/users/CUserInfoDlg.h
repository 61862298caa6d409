#pragma once

#include "editors/users/CStoredPicture.h"
#include "editors/users/LifeSignalItem.h"
#include "ui/buttons/CDockedPanel.h"

#include <cstdint>
#include <string>
#include <vector>

#include <QPointer>

class CServerConnection;
class QLabel;
class QTreeWidget;

// The docked user information panel: for the event the operator selects, the picture the event left
// and the photo of its card holder (from the server's file store), the holder's name, firm and
// department; beside them the tree of the controllers' life signals, which the monitor thread's
// results fill on the UI thread. A double click on a picture opens it in the desktop's viewer.
class CUserInfoDlg : public CDockedPanel {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 161;

    static constexpr int kIdUserPhoto = 1004;
    static constexpr int kIdEventImage = 1005;
    static constexpr int kIdFirm = 1009;
    static constexpr int kIdDepartment = 1010;
    static constexpr int kIdUser = 1017;
    static constexpr int kIdTree = 1056;
    // The part of the life signals, hidden for operators without the parking right.
    static constexpr int kIdParkingPart = 1057;
    // The close button at the top edge.
    static constexpr int kIdClose = CDockedPanel::kIdClose;

    // The tree's pictures: 1 a late controller, 2 a living one.
    static constexpr int kImageLate = 1;
    static constexpr int kImageAlive = 2;

    explicit CUserInfoDlg(QWidget* owner = nullptr);
    ~CUserInfoDlg() override;

    // Shows one event row: its picture, and the user, firm and department when the user text names a
    // user; four empty texts and id 0 clear the panel. The pictures follow when the panel is painted.
    void ShowEventInfo(const std::string& note, const std::string& user, const std::string& firm,
                       const std::string& department, std::uint32_t eventId);

    // Brings each controller's item up to date, or appends it.
    void ShowLifeSignals(const std::vector<LifeSignalItem>& items);

    // The server link of its statement and pictures (the program's link unless set).
    void SetConnection(CServerConnection& connection) { m_connection = &connection; }

    const std::string& RequestedEventImage() const { return m_requestedEventImage; }
    const std::string& RequestedPhoto() const { return m_requestedPhoto; }
    bool HasEventImage() const { return m_eventImage.IsHeld(); }
    bool HasUserPhoto() const { return m_photo.IsHeld(); }
    // Loads what the names ask for (the painting does it too); a name loaded stays loaded, found or not.
    void LoadRequestedPictures();
    // The double click on a point of the panel: opens a picture under it in the desktop's viewer (a
    // box tells where it was written when the desktop has none); elsewhere docks the panel again.
    void OpenPictureAt(const QPoint& point);
    QTreeWidget* Tree() const { return m_tree; }

protected:
    void TextsFitted() override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QLabel* AddText(int id, const char* groupKey, int top, const char* accessibleName);
    // A value under its caption: shown, read to a screen reader beside the caption, and its tooltip
    // where the label cuts it.
    void ShowValue(int id, const std::string& text);

    QTreeWidget* m_tree = nullptr;
    CServerConnection* m_connection;
    std::string m_requestedEventImage;
    std::string m_loadedEventImage;
    std::string m_requestedPhoto;
    std::string m_loadedPhoto;
    CStoredPicture m_eventImage;
    CStoredPicture m_photo;
};

// Created by the start-up, owned by the application's long-lived objects.
extern QPointer<CUserInfoDlg> g_userInfoDlg;
