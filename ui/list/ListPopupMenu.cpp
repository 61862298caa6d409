/*
 * Builds a list's right-click menu from the settings and the click's context. It holds the enabled
 * row commands, the report entry, submenus for showing and moving columns, and a reset entry.
 * Toggle ids add the column index to their base, and move ids add the display position.
 */
#include "ui/list/ListPopupMenu.h"

#include "ui/list/ListRowFlags.h"

#include <algorithm>

using namespace ListPopupCommand;

plat::PopupMenu BuildListPopupMenu(const ListPopupSettings& settings, const ListPopupContext& context) {
    plat::PopupMenu menu;
    if (settings.insertEnabled)
        menu.AddCommand(settings.insertText, kInsert);
    // The mark and don't-save entries appear only when the click hit a row, because their states
    // are read from that row's flags.
    if (context.onRow) {
        if (settings.markEnabled)
            menu.AddCommand(settings.markText, kMarkToDelete, (context.rowItemData & ROWFLAG_DELETE) != 0);
        if (settings.dontSaveEnabled)
            menu.AddCommand(settings.dontSaveText, kDontSaveChanges,
                            (context.rowItemData & ROWFLAG_CHANGED) == 0);
    }
    if (settings.saveReportEnabled) {
        // A separator is added only when something comes before it, so the menu never starts with
        // one.
        if (!menu.IsEmpty())
            menu.AddSeparator();
        menu.AddCommand(settings.saveReportText, kSaveReport);
    }
    if (!menu.IsEmpty())
        menu.AddSeparator();

    // Non-configurable columns do not count: the "*" entry depends only on configurable columns
    // with a positive width.
    const bool anyShown =
        std::any_of(context.columns.begin(), context.columns.end(),
                    [](const PopupColumn& column) { return column.configurable && column.width > 0; });
    plat::PopupMenu columns;
    plat::PopupMenu moveLeft;
    plat::PopupMenu moveRight;
    columns.AddCommand("*", kAllColumns, anyShown);
    for (std::size_t position = 0; position < context.columns.size(); ++position) {
        const PopupColumn& column = context.columns[position];
        if (!column.configurable)
            continue;
        const bool shown = column.width > 0;
        // Toggle ids use the column index, but move ids use the position in display order. For
        // example, column 5 shown third gets kToggleColumn+5 and kMoveLeft+2. Skipped columns
        // still count in position.
        columns.AddCommand(column.caption, kToggleColumn + static_cast<unsigned>(column.index), shown);
        moveLeft.AddCommand(column.caption, kMoveLeft + static_cast<unsigned>(position), shown);
        moveRight.AddCommand(column.caption, kMoveRight + static_cast<unsigned>(position), shown);
    }
    menu.AddSubmenu(settings.columnsMenuText, std::move(columns));
    menu.AddSubmenu(settings.moveLeftMenuText, std::move(moveLeft));
    menu.AddSubmenu(settings.moveRightMenuText, std::move(moveRight));
    menu.AddCommand(settings.resetColumnsText, kResetColumns);
    return menu;
}
