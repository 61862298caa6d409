/*
 * Defines the department panel's global pointer and builds it as a 360×300 panel docked
 * bottom-right.
 */
#include "editors/CDepartmentEditDlg.h"

QPointer<CDepartmentEditDlg> g_departmentEditDlg;

CDepartmentEditDlg::CDepartmentEditDlg(QWidget* owner)
    : CDockedPanel(owner, QSize(360, 300), DockCorner::BottomRight) {}

CDepartmentEditDlg::~CDepartmentEditDlg() = default;
