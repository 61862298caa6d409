/*
 * Barcodes start at full scale until the start-up sets this.
 */
#include "guest/GuestSettings.h"

float g_barcodeScaling = 1.0f;
