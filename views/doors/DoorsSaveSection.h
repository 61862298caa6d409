#pragma once

#include "views/doors/LoadedDoor.h"
#include "views/frame/DoorChoiceList.h"
#include "views/frame/SaveSection.h"

#include <memory>
#include <optional>
#include <vector>

// Saves the doors view. Every door is written under the id it was loaded with (the row's tag); a new
// tape length is first recorded as event 80 with the operator's name; after the rows the server is
// told to re-read the doors' emergency and automatic opening actions, and the main window's door
// lists are read again.
class DoorsSaveSection final : public SaveSection {
public:
    DoorsSaveSection(std::shared_ptr<const std::vector<LoadedDoor>> loaded,
                     std::shared_ptr<const DoorChoiceList> doors)
        : m_loaded(std::move(loaded)), m_doors(std::move(doors)) {}

    RowStatements DeleteStatements(const ListRow& row) override;
    // Reads the door's stored tape length. A door that is gone fails its row. A read that fails leaves
    // the tape unknown: the row is written without its tape and without a tape event, and the operator
    // is told when a tape was chosen.
    bool ReadBeforeWrite(const ListRow& row, SaveContext& context) override;
    RowStatements WriteStatements(const ListRow& row) override;
    bool FinishOnSlot(SaveContext& context) override;
    void AfterSave(SaveContext& context) override;

    // After "A(z) [bus/node/channel]": a door whose newly chosen tape could not be compared with the
    // stored one, so that neither the tape nor its event was written.
    static constexpr const char* kTapeNotStoredText =
        " azonosítójú ajtó tárolt szalaghossza nem olvasható, a szalagcsere nem került mentésre!";

private:
    const LoadedDoor* Loaded(const ListRow& row) const;
    std::uint32_t DoorIdOf(const ListRow& row) const;

    std::shared_ptr<const std::vector<LoadedDoor>> m_loaded;
    std::shared_ptr<const DoorChoiceList> m_doors;
    // The row's stored tape length; none when it could not be read.
    std::optional<std::uint32_t> m_storedTape;
    // Doors whose chosen tape was not written, by their address text.
    std::vector<std::string> m_tapesNotStored;
};
