#pragma once

#include <string>

class CColumnChangeMasks;

// The cells of the one Users-view row the user editor shows, by column position (the position is also
// the bit of the user's changed-column mask).
class IUserRowCells {
public:
    virtual ~IUserRowCells() = default;
    virtual std::string Cell(int position) const = 0;
    virtual void SetCell(int position, const std::string& text) = 0;
    // Marks the row changed, so that the users view's save writes it.
    virtual void MarkChanged() = 0;
};

// The column position of the users id: the user whose mask a change goes to.
inline constexpr int kUserIdPosition = 0;

enum class WriteBack {
    kUnchanged, // the cell already held the text
    kQuiet,     // the cell took the text, the row and the mask stay as they were
    kMarked,    // the cell took the text, the user's mask has the column and the row is changed
};

// A control's text written back into its cell. A quiet write changes only the cell (the pass payment
// stored the value itself); otherwise the column goes into the mask of the user in the row's id cell
// (0 for a row not saved yet) and the row is marked changed.
WriteBack WriteFieldBack(IUserRowCells& row, int position, const std::string& text, bool quiet,
                         CColumnChangeMasks& masks);
