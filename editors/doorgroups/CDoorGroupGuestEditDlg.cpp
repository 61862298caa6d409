#include "editors/doorgroups/CDoorGroupGuestEditDlg.h"

QPointer<CDoorGroupGuestEditDlg> g_doorGroupGuestEditDlg;

CDoorGroupGuestEditDlg::CDoorGroupGuestEditDlg(QWidget* owner) : CRecordPanel(owner, QSize(440, 380)) {}

CDoorGroupGuestEditDlg::~CDoorGroupGuestEditDlg() = default;
