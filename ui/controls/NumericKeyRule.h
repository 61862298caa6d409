#pragma once

class QKeyEvent;

// What a key typed into a numbers-only edit does. On the Hungarian keyboard the key where other
// layouts have the zero types "ö" (with Shift "Ö"), and barcode readers that emulate a keyboard send
// it for their zeros: both type '0'. Other printable characters but digits are refused; keys that
// type nothing (moves, deletions, shortcuts) and pasting stay free.
enum class NumericKeyRule { kPass, kTypeZero, kRefuse };
NumericKeyRule ClassifyNumericKey(const QKeyEvent& event);
