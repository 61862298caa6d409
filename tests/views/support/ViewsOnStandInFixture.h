#pragma once

#include "common/CLanguageTable.h"
#include "common/OperatorSession.h"
#include "net/CServerConnection.h"
#include "tests/support/DevServerDatabase.h"
#include "tests/support/DevServerInfo.h"
#include "tests/support/StandInConnection.h"
#include "tests/views/support/RecordingMessages.h"
#include "tests/views/support/ScriptedPrompter.h"
#include "ui/list/CMyListCtrl.h"
#include "ui/list/ListRowFlags.h"
#include "views/BuiltViews.h"
#include "views/frame/CServerSqlSession.h"
#include "views/frame/CViewHost.h"

#include <exception>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using Cells = std::vector<std::pair<int, std::string>>;

// Views driven as the main window drives them, against the stand-in of the `devserver` fixture: a
// real list, the view host, the server link on slot 0, and the rows a test wrote removed afterwards
// (by the statements in m_cleanup and the audit rows that name m_key).
class ViewsOnStandInFixture : public ::testing::Test {
protected:
    // Connects, gives every edit right and a language text for the save's question, registers the
    // views, and makes the key this test's rows are named by.
    void SetUpViews(const std::string& keyPrefix) {
        AimAtStandIn(m_connection, m_info);
        ASSERT_TRUE(m_connection.Connect());
        g_languageTable.Clear();
        g_languageTable.Add("message_saveChanges", "%u %u");
        g_editRights = 0xFFFFFFFFu;
        RegisterBuiltViews();
        m_key = DevServerDatabase::UniqueName(keyPrefix);
    }
    void TearDown() override {
        for (const std::string& statement : m_cleanup) {
            try {
                m_database.Execute(statement);
            } catch (const std::exception& error) {
                ADD_FAILURE() << error.what();
            }
        }
        m_database.Execute("DELETE FROM `clientqueries` WHERE `query` LIKE '%" + m_key + "%'");
        g_editRights = 0;
        g_languageTable.Clear();
    }

    void Fill(int view, const std::string& filterSql = {}) {
        m_messages = RecordingMessages();
        CServerSqlSession session(m_connection, 0);
        m_host.Fill(view, session, FilterBarSnapshot(), filterSql, m_settings);
        for (const std::string& shown : m_messages.Shown())
            EXPECT_FALSE(shown.starts_with("error:")) << shown;
    }
    // The save of the pending edits as the main window asks for it; the answers go to its questions.
    bool Save(int view, std::vector<IPrompter::Answer> answers, ISqlSession* through = nullptr) {
        m_messages = RecordingMessages();
        CServerSqlSession session(m_connection, 0);
        m_prompter = ScriptedPrompter(std::move(answers));
        return m_host.SavePendingEdits(view, through != nullptr ? *through : session, m_prompter, m_settings,
                                       0);
    }
    void Put(int row, const Cells& cells) {
        for (const auto& [columnId, text] : cells)
            m_list.SetItemTextById(row, columnId, text);
        m_list.SetRowChanged(row);
    }
    void Mark(int row) { m_list.SetRowFlags(row, m_list.GetItemData(row) | ROWFLAG_DELETE); }
    int Find(int columnId, const std::string& text) const {
        for (int row = 0; row < m_list.GetItemCount(); ++row) {
            if (m_list.GetItemTextById(row, columnId) == text)
                return row;
        }
        return -1;
    }
    std::string Value(const std::string& statement) { return m_database.QueryValue(statement); }

    DevServerInfo m_info = DevServerInfo::FromEnvironment();
    DevServerDatabase m_database{m_info};
    CServerConnection m_connection;
    CMyListCtrl m_list;
    RecordingMessages m_messages;
    ScriptedPrompter m_prompter;
    CViewHost m_host{m_list, m_messages};
    std::string m_settings;
    std::string m_key;
    std::vector<std::string> m_cleanup;
};
