#pragma once

#include "views/doors/FunctionCodeList.h"
#include "views/doors/LoadedDoor.h"
#include "views/frame/DoorChoiceList.h"
#include "views/frame/ViewDefinition.h"

#include <memory>

// The doors of the site, one per row in bus, node and channel order: address, name, device type, the
// areas the door leads from and into, and its settings (anti-passback, emergency opening, guest
// registration, blocking input, function code, printer tape, camera, alternate trigger door,
// automatic opening, card code bit depth, sensor polarity, event texts). With the edit right the
// operator edits them in place and deletes doors; doors are never inserted here. Any operator may
// pick a printer door's new tape roll, which is recorded as an event.
class DoorsView final : public ViewDefinition {
public:
    DoorsView();

    // The tape column is open to every operator, so the view always sets its editors.
    bool MayEdit() const override { return true; }
    ListPopupSettings Popup(const TextLookup& text) const override;
    std::vector<ViewColumn> Columns() const override;
    void Prepare(ViewFill& fill) override;
    std::string SelectStatement(const ViewFill& fill) const override;
    // The row's tag is its place (from 1) among the loaded doors.
    void MapRow(const ResultRow& fields, MappedRow& row) const override;
    std::vector<ColumnEditor> Editors() const override;
    std::unique_ptr<SaveSection> MakeSaveSection() const override;

private:
    bool MayEditDoors() const;

    std::vector<std::string> m_tapeTypes;
    std::vector<std::string> m_areas;
    FunctionCodeList m_functions;
    std::shared_ptr<DoorChoiceList> m_doors;
    std::vector<std::string> m_timeZones;
    // Filled while the rows are mapped; shared with the save section.
    std::shared_ptr<std::vector<LoadedDoor>> m_loaded;
};
