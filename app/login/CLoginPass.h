#pragma once

#include <functional>
#include <string>
#include <vector>

class CConnectionSettings;
class CQuerySequence;
class CServerConnection;
class IConnectionLogSink;

// One pass of the login, from handing the typed settings to the connections to the check that the
// operator may see anything: connect, check the database version, read the operator's row and
// rights, write the login event, load the operator's texts, choose the menu, work out the doors the
// operator may handle, read the guest discounts and the list of languages. Every step and every
// failure goes to the console; failures also to the operator. The session's globals are set as the
// pass reaches them.
class CLoginPass {
public:
    struct Hooks {
        // A message box with an OK button and no icon.
        std::function<void(const std::string& text)> showMessage;
        // Chooses and translates the menu once the rights are known.
        std::function<void()> loadMainMenu;
    };

    CLoginPass(CServerConnection& connection, CServerConnection& monitorConnection,
               CConnectionSettings& settings, IConnectionLogSink& console, Hooks hooks);

    // True when the operator is logged in and may see at least one view. The UI thread's connection
    // then stays connected; otherwise it is disconnected (or was never connected).
    bool Run();

    // "[bus/node/channel] name" of each door the operator may handle, in door order.
    const std::vector<std::string>& PermittedDoorTexts() const { return m_permittedDoorTexts; }
    // The extra discounts offered to guests; the first is always 0.
    const std::vector<int>& GuestPreferences() const { return m_guestPreferences; }
    // The main window's caption once the operator's row was read; empty before.
    const std::string& Caption() const { return m_caption; }

private:
    void Log(const std::string& text);
    void Fail(const std::string& text);
    bool Connect();
    // The steps on slot 0, which the pass holds open from the version check to its end.
    bool ReadOperatorSession(CQuerySequence& mainSlot);
    bool ReadOperatorRow(CQuerySequence& mainSlot);
    // A statement refused on the legacy road ends the link: the pass's next statement needs it rebuilt
    // and the slot opened again. False when that fails.
    bool KeepLinkOpen(CQuerySequence& mainSlot);
    void WriteLoginEvent(CQuerySequence& mainSlot);
    void LoadLanguageTexts(CQuerySequence& mainSlot);
    // False when the statement fails or its row cannot be read; no row is no door group.
    bool ReadOperatorDoorGroup(CQuerySequence& mainSlot);
    void LoadDoors();
    void LoadGuestPreferences(CQuerySequence& mainSlot);
    // The language tables on slot 0 and the title of each on slot 1.
    void LoadLanguageList(CQuerySequence& mainSlot, CQuerySequence& secondSlot);

    CServerConnection& m_connection;
    CServerConnection& m_monitorConnection;
    CConnectionSettings& m_settings;
    IConnectionLogSink& m_console;
    Hooks m_hooks;
    std::vector<std::string> m_permittedDoorTexts;
    std::vector<int> m_guestPreferences;
    std::string m_caption;
};
