#include "net/CHttpAnswer.h"

#include <gtest/gtest.h>

namespace {

const std::string kChunkedHeader = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";

// Feeds the answer in pieces of the given size and ends the stream.
CHttpAnswer Read(const std::string& bytes, std::size_t piece) {
    CHttpAnswer answer;
    for (std::size_t at = 0; at < bytes.size() && answer.State() == CHttpAnswer::Progress::Incomplete;
         at += piece)
        answer.Add(std::string_view(bytes).substr(at, piece));
    answer.EndOfStream();
    return answer;
}

TEST(CHttpAnswer, DecodesChunksHoweverThePiecesFall) {
    const std::string answer =
        kChunkedHeader + "5\r\n<a>x<\r\n6;name=value\r\n/a>yz.\r\n0\r\nTrailer: t\r\n\r\n";
    for (const std::size_t piece : {1, 2, 7, 1000}) {
        SCOPED_TRACE(piece);
        const CHttpAnswer read = Read(answer, piece);
        ASSERT_EQ(read.State(), CHttpAnswer::Progress::Complete);
        EXPECT_EQ(read.Body(), "<a>x</a>yz.");
        EXPECT_EQ(read.Headers(), "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n");
    }
}

// Sizes that would wrap the length arithmetic (framing read as data, data read again) or that no
// answer needs are refused, and so is a size line that never ends.
TEST(CHttpAnswer, RefusesChunkSizesThatCannotBe) {
    struct Case {
        const char* what;
        std::string body;
    };
    const Case cases[] = {
        {"two short of 2^64", "FFFFFFFFFFFFFFFE\r\nabc\r\n0\r\n\r\n"},
        {"2^64 - 1", "ffffffffffffffff\r\nabc\r\n0\r\n\r\n"},
        {"beyond 64 bits", "10000000000000000\r\nabc\r\n0\r\n\r\n"},
        {"above the cap", "1000001\r\nabc\r\n0\r\n\r\n"},
        {"a size line without end", std::string(10000, '0')},
        {"data without its line end", "3\r\nabcde\r\n0\r\n\r\n"},
        {"not a number", "x\r\nabc\r\n0\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CHttpAnswer read = Read(kChunkedHeader + c.body, 3);
        EXPECT_EQ(read.State(), CHttpAnswer::Progress::Failed);
        EXPECT_EQ(read.Body().find("\r\n"), std::string::npos);
    }
    // At the cap a chunk is taken, as much of it as there is waits for the rest.
    CHttpAnswer waiting;
    waiting.Add(kChunkedHeader + "1000000\r\n" + std::string(1000, 'x'));
    EXPECT_EQ(waiting.State(), CHttpAnswer::Progress::Incomplete);
}

TEST(CHttpAnswer, LengthAndCloseFramedAnswers) {
    const CHttpAnswer byLength = Read("HTTP/1.1 500 Error\r\nContent-Length: 5\r\n\r\nfaultANDMORE", 4);
    ASSERT_EQ(byLength.State(), CHttpAnswer::Progress::Complete);
    EXPECT_EQ(byLength.Body(), "fault");
    const CHttpAnswer byClose = Read("HTTP/1.0 200 OK\r\nServer: x\r\n\r\n<r/>", 5);
    ASSERT_EQ(byClose.State(), CHttpAnswer::Progress::Complete);
    EXPECT_EQ(byClose.Body(), "<r/>");
    EXPECT_EQ(Read("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nshort", 4).State(),
              CHttpAnswer::Progress::Failed);
    EXPECT_EQ(Read("<html>not http</html>", 4).State(), CHttpAnswer::Progress::Failed);
}

} // namespace
