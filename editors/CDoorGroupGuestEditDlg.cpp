/*
 * Defines the guest settings panel's global pointer and builds it as a 440×380 panel docked at the
 * bottom-right corner.
 */
#include "editors/CDoorGroupGuestEditDlg.h"

QPointer<CDoorGroupGuestEditDlg> g_doorGroupGuestEditDlg;

CDoorGroupGuestEditDlg::CDoorGroupGuestEditDlg(QWidget* owner)
    : CDockedPanel(owner, QSize(440, 380), DockCorner::BottomRight) {}

CDoorGroupGuestEditDlg::~CDoorGroupGuestEditDlg() = default;
