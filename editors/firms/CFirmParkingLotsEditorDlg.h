#pragma once

#include "editors/firms/FirmPictures.h"
#include "platform/qt/DialogBase.h"
#include "views/frame/CMessageBoxPrompter.h"
#include "views/frame/CServerSqlSession.h"

#include <cstdint>
#include <string>

class CFirmPictureFrame;
class CMyListCtrl;
class QCheckBox;
class QLineEdit;

// The modal editor of one firm's parking-lot quotas per area and of its logo and map on the info
// panels. The quotas and the two switches are saved when it closes (after the question when quotas
// changed); a double click on a picture uploads a new JPEG at once.
class CFirmParkingLotsEditorDlg : public plat::DialogBase {
    Q_OBJECT

public:
    static constexpr int kIdFirm = 1009;
    static constexpr int kIdLots = 1001;
    static constexpr int kIdShowOnInfoPanel = 1064;
    static constexpr int kIdDoubleSizedLogo = 1065;
    static constexpr int kIdLogo = 1114;
    static constexpr int kIdMap = 1115;

    CFirmParkingLotsEditorDlg(std::uint32_t firmId, const std::string& firmName, QWidget* parent = nullptr);
    ~CFirmParkingLotsEditorDlg() override;

    void OnInitDialog();
    // The chosen file uploaded as the firm's logo or map; true when it was stored.
    bool UploadPicture(FirmPicture picture, const std::string& localPath);

protected:
    // Enter does nothing; Escape and the close save first.
    void OnOK() override {}
    void OnCancel() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void LoadLots();
    void LoadPicture(FirmPicture picture, const std::string& fileName);
    void ChooseAndUpload(FirmPicture picture);
    CFirmPictureFrame* Frame(FirmPicture picture) const;

    std::uint32_t m_firmId;
    std::string m_firmName;
    CServerSqlSession m_session;
    CMessageBoxPrompter m_prompter;
    QLineEdit* m_firm;
    CMyListCtrl* m_lots;
    QCheckBox* m_showOnInfoPanel;
    QCheckBox* m_doubleSizedLogo;
    CFirmPictureFrame* m_logo;
    CFirmPictureFrame* m_map;
};
