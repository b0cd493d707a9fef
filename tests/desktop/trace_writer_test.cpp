/*
 * Checks the trace's text format and the life of its file. Some tests call traceLine alone and
 * compare one event with its exact JSON line; the others open a real file with TraceWriter::open,
 * write to it and read it back through a separate stream. Together they pin down when old content
 * goes, when new lines become visible, and how a path that cannot be opened or a disk that is full
 * is reported.
 */
#include "engine/sdl/TraceWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

using engine::TraceEvent;
using engine::sdl::traceLine;
using engine::sdl::TraceWriter;

// The comparison is on exact text, so number formats are part of it: the time has three decimals
// (4.5166666 becomes 4.517), while a position shows 128 as 128.0 and 106.666 as 106.67.
TEST(TraceWriter, WritesTimeEventThenFieldsInOrderWithTheirTypes) {
    struct Case {
        TraceEvent event;
        const char* line;
    } cases[] = {
        {{1.0, "scene", {{"op", std::string("replace")}, {"name", std::string("Scene_Home")}}},
         R"({"t":1.000,"event":"scene","op":"replace","name":"Scene_Home"})"},
        {{4.5166666, "sound", {{"file", std::string("m_name.mp3")}}},
         R"({"t":4.517,"event":"sound","file":"m_name.mp3"})"},
        {{9.0, "effects_stop", {}}, R"({"t":9.000,"event":"effects_stop"})"},
        {{9.0, "music", {{"file", std::string("m_bg.mp3")}, {"loop", false}}},
         R"({"t":9.000,"event":"music","file":"m_bg.mp3","loop":false})"},
        {{7.25, "setting", {{"key", std::string("coin")}, {"value", int64_t{-12}}}},
         R"({"t":7.250,"event":"setting","key":"coin","value":-12})"},
        {{0.0, "x", {{"ratio", 0.25}}}, R"({"t":0.000,"event":"x","ratio":0.25})"},
        {{20.0, "exit", {{"status", int64_t{0}}}}, R"({"t":20.000,"event":"exit","status":0})"},
        {{12.0,
          "hint",
          {{"kind", std::string("drag")},
           {"from", engine::Vec2{128, 106.666f}},
           {"to", engine::Vec2{968, 120}}}},
         R"({"t":12.000,"event":"hint","kind":"drag","from":[128.0,106.67],"to":[968.0,120.0]})"},
        // A list of records keeps each record's keys in the order they were given.
        {{2.0,
          "gate",
          {{"answer", int64_t{7}},
           {"choices", engine::TraceList{{{{"n", 5}, {"x", 398}, {"y", 250}},
                                          {{"n", 7}, {"x", -12}, {"y", 0}}}}}}},
         R"({"t":2.000,"event":"gate","answer":7,"choices":[{"n":5,"x":398,"y":250},)"
         R"({"n":7,"x":-12,"y":0}]})"},
        {{2.0, "gate", {{"choices", engine::TraceList{}}}},
         R"({"t":2.000,"event":"gate","choices":[]})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(traceLine(c.event), c.line);
}

TEST(TraceWriter, EscapesTextSoEveryLineStaysJson) {
    // Holds what JSON must escape (quotes, a backslash, a newline, a tab, a control byte), a valid
    // two-byte UTF-8 letter and, last, the byte 0xff, which is never valid in UTF-8.
    std::string nasty = "say \"hi\"\\ \n\t\x01 caf\xc3\xa9 bad\xff";
    TraceEvent e{3.0, "message", {{"text", nasty}}};
    std::string line = traceLine(e);
    // One event is one line, so a raw newline inside a text would split the record in two.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // parse throws on malformed JSON and on invalid UTF-8, so getting past this line shows that
    // the 0xff byte was not passed through raw.
    auto j = nlohmann::json::parse(line);
    EXPECT_EQ(j["event"], "message");
    std::string back = j["text"];
    // The first 20 bytes run up to the space after the accented letter, which takes two bytes;
    // what becomes of the invalid byte is left open.
    EXPECT_EQ(back.substr(0, 20), nasty.substr(0, 20)); // valid part kept as is
}

TEST(TraceWriter, EachLineIsOnDiskAsSoonAsItIsWritten) {
    // The process id in the name keeps test runs going on at the same time off each other's file.
    auto file = std::filesystem::temp_directory_path() /
                ("tiptoe-trace-" + std::to_string(::getpid()) + ".jsonl");
    std::string error;
    auto writer = TraceWriter::open(file, error);
    ASSERT_TRUE(writer) << error;
    writer->write({0.5, "sound", {{"file", std::string("m_click.mp3")}}});
    writer->write({0.6, "url", {{"url", std::string("market://details?id=x")}}});
    // Still open: a run that dies now keeps both lines.
    std::ifstream in(file);
    // Read through a second stream while the writer is still open, so lines waiting in the
    // writer's own buffer would be missing here.
    std::string a, b;
    std::getline(in, a);
    std::getline(in, b);
    EXPECT_EQ(a, R"({"t":0.500,"event":"sound","file":"m_click.mp3"})");
    EXPECT_EQ(b, R"({"t":0.600,"event":"url","url":"market://details?id=x"})");
    // Closes the file before it is removed.
    writer.reset();
    std::filesystem::remove(file);
}

// What a trace file held goes only once the run is this game's: a launch turned away (another
// game runs on its folder, maybe writing that very trace) leaves it as it was; a run that
// traced nothing still leaves an empty file, and a longer old trace leaves no tail behind.
TEST(TraceWriter, AnOldTraceGoesOnlyOnceTheRunIsOurs) {
    auto file = std::filesystem::temp_directory_path() /
                ("tiptoe-trace-old-" + std::to_string(::getpid()) + ".jsonl");
    // 501 bytes, far longer than the one line written below, so overwriting from the start without
    // cutting the file would leave a tail of x that the comparison catches.
    const std::string old = std::string(500, 'x') + "\n";
    // Opens the file anew on each call, so it sees what is there at that moment.
    auto contents = [&] {
        std::ifstream in(file);
        return std::string{std::istreambuf_iterator<char>(in), {}};
    };
    std::string error;
    struct Case {
        const char* name;
        std::function<void(TraceWriter&)> run;
        // What the file must hold once the writer has been destroyed.
        std::string left;
    } cases[] = {
        {"turned away", [](TraceWriter& w) { w.leaveUntouched(); }, old},
        {"nothing traced", [](TraceWriter&) {}, ""},
        {"one line",
         [](TraceWriter& w) {
             w.write({1.0, "exit", {{"status", int64_t{0}}}});
         },
         R"({"t":1.000,"event":"exit","status":0})"
         "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream closes at the end of this statement, so the old trace is fully
        // written before the writer opens the file.
        std::ofstream(file) << old;
        {
            // The inner scope destroys the writer before the final check. The "nothing traced"
            // case relies on that: its run does nothing, so the old text has to go by the time the
            // writer is gone.
            auto writer = TraceWriter::open(file, error);
            ASSERT_TRUE(writer) << error;
            EXPECT_EQ(contents(), old) << "nothing goes at opening";
            c.run(*writer);
        }
        EXPECT_EQ(contents(), c.left);
    }
    std::filesystem::remove(file);
}

TEST(TraceWriter, UnwritablePathIsAClearError) {
    std::string error;
    // The folder does not exist and open does not create it: the result is empty and the reason,
    // with the path, lands in error.
    EXPECT_FALSE(TraceWriter::open("/nonexistent-folder/trace.jsonl", error));
    EXPECT_NE(error.find("cannot write the trace file /nonexistent-folder/trace.jsonl"),
              std::string::npos)
        << error;
}

// A full disk: the first failed line is said once, the writer carries on quietly and its
// close reports the loss.
TEST(TraceWriter, AFullDiskIsSaidOnceAndReportedAtTheEnd) {
    std::string error;
    // On Linux this device opens normally but fails each write as if no space were left, so the
    // trouble shows only after open has succeeded.
    auto writer = TraceWriter::open("/dev/full", error);
    ASSERT_TRUE(writer) << error;
    EXPECT_FALSE(writer->failed());
    // Capturing lasts until after close, so a second message from there would be counted too.
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i)
        writer->write({0.5, "sound", {{"file", std::string("m_click.mp3")}}});
    // The result of close is how a caller learns that lines were lost, since write gives no sign
    // of it here.
    EXPECT_FALSE(writer->close());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(writer->failed());
    EXPECT_NE(err.find("cannot write the trace file /dev/full"), std::string::npos) << err;
    // Three failed writes and the close together leave exactly one line on stderr.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}
