#pragma once

#include "app/panels/LicensePlateDecision.h"
#include "app/panels/UnknownPlate.h"
#include "platform/qt/DialogBase.h"
#include "platform/qt/IMessageBox.h"
#include "ui/controls/CWindowBodyDrag.h"
#include "ui/pictures/CImage.h"

#include <QFont>

class CSkinnedButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The borderless popup of an unrecognised plate: the camera's snapshot, the time, the door, the plate
// (editable) and the note. The operator opens the barrier, refuses entry, or closes the popup and may
// switch further popups off for the run. Enter and Escape do nothing; the popup is dragged by its
// free area.
class CUnknownLicensePlatePopupDlg : public plat::DialogBase {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 198;
    static constexpr int kIdRefuse = 3;
    static constexpr int kIdOpenBarrier = 4;
    static constexpr int kIdClose = 1003;
    static constexpr int kIdNote = 1029;
    static constexpr int kIdPlate = 1030;
    static constexpr int kIdDoor = 1083;
    static constexpr int kIdTime = 1106;
    static constexpr int kIdPicture = 1113;

    explicit CUnknownLicensePlatePopupDlg(UnknownPlate plate, LicensePlateDecision::Pause pause = {});
    ~CUnknownLicensePlatePopupDlg() override;

    // Translation, the snapshot from the file store and the texts.
    void OnInitDialog();
    // Read by the caller after the run: true when the operator wants no more popups in this run.
    bool PopupsOff() const { return m_popupsOff; }
    bool HasPicture() const { return m_picture.HasPicture(); }

    void OnClickedOpenBarrier();
    void OnClickedDoNotEnter();
    void OnClickedDisablePopups();

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;
    void OnCommand(int id) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildControls();
    void LoadSnapshot();
    void KeepPlateText(const QString& typed);
    void KeepNoteText();
    // A message box of the popup; the popup does not move on activation changes while it is open.
    plat::MessageAnswer Ask(const std::string& text, plat::MessageButtons buttons, plat::MessageIcon icon,
                            int defaultButton = 0);
    void ShowWriteFailure(ServerWrite outcome);
    void Finish();

    UnknownPlate m_plate;
    LicensePlateDecision m_decision;
    CImage m_picture;
    QFont m_timeFont;
    QFont m_doorFont;
    QFont m_plateFont;
    QLabel* m_pictureArea = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_door = nullptr;
    QLineEdit* m_plateEdit = nullptr;
    QPlainTextEdit* m_noteEdit = nullptr;
    bool m_popupsOff = false;
    bool m_messageBoxOpen = false;
    bool m_active = false;
    CWindowBodyDrag m_drag;
};
