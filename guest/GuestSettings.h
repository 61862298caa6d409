#pragma once

// Settings of the guest screens that the start-up sets.

// Scale of the barcodes printed by the ticket issuing panel, 0.1 to 1.0 (from the user's settings).
extern float g_barcodeScaling;
