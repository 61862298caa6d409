// Reading pay methods and invoiced firms from their display texts, and the lists the pay-mode dialog
// offers.
#include "guest/paymodes/PayMethods.h"

#include "guest/paymodes/PaymodeLists.h"
#include "tests/guest/ScriptedStatementReader.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// The cases show that the number is read only between a '[' and the first ']' that follows it.
// Leading digits count even before other characters ("[12x]" gives 12). A missing bracket, an
// unclosed one or empty brackets give 0.
TEST(PayMethods, BracketNumberIsReadBetweenTheFirstBrackets) {
    const std::vector<std::pair<std::string, std::uint32_t>> cases = {
        {"[07] VOUCHER", 7},   {"[01] KESZPENZHUF", 1}, {"VOUCHER", 0},
        {"[12x] MÁS", 12},     {"a] b [3]", 0}, // the first ']' stands before the first '['
        {"[05 nincs vége", 0}, {"[] üres", 0},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(ParseBracketNumber(text), number) << text;
}

// Matching is exact and case-sensitive: a lowercase form or a trailing space is rejected. Both the
// bare name and the bracketed catalogue text are accepted.
TEST(PayMethods, CashAndVoucherTextsMatchExactly) {
    for (const char* text : {"Kupon", "Utalvány", "[07] VOUCHER"})
        EXPECT_TRUE(IsVoucherPayMethod(text)) << text;
    for (const char* text : {"utalvány", "[07] voucher", "Utalvány ", "[01] KESZPENZHUF"})
        EXPECT_FALSE(IsVoucherPayMethod(text)) << text;
    EXPECT_TRUE(IsCashPayMethod("Készpénz"));
    EXPECT_TRUE(IsCashPayMethod("[01] KESZPENZHUF"));
    EXPECT_FALSE(IsCashPayMethod("készpénz"));
}

TEST(PayMethods, InvoicePayModesAndChoosableMethods) {
    const std::map<std::uint32_t, int> invoiceModes = {{3, 7},  {4, 7},  {5, 2},  {8, 4}, {10, 7},
                                                       {11, 7}, {12, 7}, {13, 7}, {14, 7}};
    // Every id from 0 to 16 is walked, so each id absent from the map must give invoice pay mode
    // 0. Only ids 1, 3, 4 and 5 may be changed.
    for (std::uint32_t id = 0; id <= 16; ++id) {
        const auto mode = invoiceModes.find(id);
        EXPECT_EQ(PayMethodToInvoicePayMode(id), mode != invoiceModes.end() ? mode->second : 0) << id;
        EXPECT_EQ(IsPayMethodChangeable(id), id == 1 || id == 3 || id == 4 || id == 5) << id;
    }
}

TEST(PaymodeLists, OffersOnlyTheMethodsAnOperatorMayChoose) {
    ScriptedStatementReader reader;
    reader.Answer(
        kPayMethodsStatement,
        {{"1", "KESZPENZHUF"}, {"2", "BANKKARTYA"}, {"3", "ATUTALAS"}, {"6", "HITEL"}, {"7", "VOUCHER"}});
    std::vector<std::string> entries;
    EXPECT_EQ(LoadPayMethodEntries(reader, entries), StatementRead::kRows);
    EXPECT_EQ(entries, (std::vector<std::string>{"[01] KESZPENZHUF", "[03] ATUTALAS"}));

    // An exact match gives its index. A near miss in a non-empty list falls back to 0, and an
    // empty list gives -1.
    EXPECT_EQ(PreselectedMethodIndex(entries, "[03] ATUTALAS"), 1);
    EXPECT_EQ(PreselectedMethodIndex(entries, "[03] ATUTALAS "), 0) << "only an exact text preselects";
    EXPECT_EQ(PreselectedMethodIndex({}, "[01] KESZPENZHUF"), -1);
}

TEST(PaymodeLists, FirmIdIsReadAfterTheLastBracket) {
    ScriptedStatementReader reader;
    // The first name holds brackets of its own. Its entry still ends in the id padded to ten
    // digits, and the id is read after the last '['.
    reader.Answer(kInvoiceFirmsStatement, {{"42", "Kovács [Bt.] & Társa"}, {"7", "Zöld Kert Kft."}});
    std::vector<std::string> entries;
    ASSERT_EQ(LoadInvoiceFirmEntries(reader, entries), StatementRead::kRows);
    ASSERT_EQ(entries, (std::vector<std::string>{kInvoiceFirmPlaceholder, "Kovács [Bt.] & Társa [0000000042]",
                                                 "Zöld Kert Kft. [0000000007]"}));

    // "[03] ATUTALAS" gives method id 3 and invoice pay mode 7, as mapped above. The firm text
    // "[0000000042]" gives firm id 42, and the placeholder gives firm id 0.
    const CPaymentChoice invoiced = MakePaymentChoice(1, "[03] ATUTALAS", 1, entries[1]);
    EXPECT_EQ(invoiced.methodId, 3U);
    EXPECT_EQ(invoiced.invoicePayMode, 7);
    EXPECT_EQ(invoiced.firmId, 42U);
    EXPECT_EQ(MakePaymentChoice(0, "[01] KESZPENZHUF", 0, kInvoiceFirmPlaceholder).firmId, 0U);
}

} // namespace
