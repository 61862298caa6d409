#pragma once

// Settings of the guest screens that the start-up and the login set.

// Scale of the barcodes printed by the ticket issuing panel, 0.1 to 1.0 (from the user's settings).
extern float g_barcodeScaling;
// The `config` value guestDontPopupPayInWindow: the payment panel does not open by itself.
extern bool g_guestDontPopupPayInWindow;
