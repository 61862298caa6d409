/*
 * Builds the area occupancy panel: 300×260, docked at the top right under the header.
 */
#include "app/CAreaCapacityDlg.h"

QPointer<CAreaCapacityDlg> g_areaCapacityDlg;

CAreaCapacityDlg::CAreaCapacityDlg(QWidget* owner)
    : CDockedPanel(owner, QSize(300, 260), DockCorner::TopRightUnderHeader) {}

CAreaCapacityDlg::~CAreaCapacityDlg() = default;
