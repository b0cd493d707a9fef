// The sound generator run on small manifests of its own: bad entries, failures, repeat runs.

#include "engine/core/VoiceLines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The generator is run as a built program from the build tree, so it has to be built before these
// tests run.
const fs::path kGenerator = fs::path(TIPTOE_BINARY_DIR) / "tools/assets/sounds/tiptoe_audio_gen";

// A valid entry that ends in its own newline, so tests can put further manifest lines straight
// after it.
const std::string kGoodLine = "m_good.mp3 | effect | click | a click\n";

// A file that can't be opened reads as an empty string, so a comparison with expected bytes fails
// instead of throwing.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates missing parent folders and replaces earlier content. The temporary stream closes at the
// end of the statement, so the bytes are in the file before the generator starts.
void writeBytes(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// Every file under a folder, by relative name.
std::map<std::string, std::string> filesUnder(const fs::path& dir) {
    std::map<std::string, std::string> files;
    // Throws when the folder doesn't exist, so callers need a pack that was seeded or generated
    // first. Empty folders leave no trace in the result.
    for (const auto& f : fs::recursive_directory_iterator(dir)) {
        if (f.is_regular_file()) {
            files[fs::relative(f.path(), dir).string()] = readBytes(f.path());
        }
    }
    return files;
}

// The exit code is -1 when the generator couldn't be started or didn't exit normally, which
// matches neither the 0 nor the 1 the tests expect.
struct RunResult {
    int exitCode;
    std::string output;
};

// Gives each test a fresh temporary folder for its manifest, catalogs and packs, removed
// afterwards, so no run sees the files of another test.
class AudioGenerator : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tiptoe-audio-XXXXXX").string();
        // mkdtemp overwrites the X's in place, which is why it gets the string's own mutable
        // buffer and the finished name is read back from it.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }

    // Writes the manifest, runs the generator through the shell and returns its exit code with
    // stdout and stderr merged. Each call overwrites the same manifest.txt, so one test can run
    // several manifests. Paths and the speech command are quoted here; extra goes in as it stands,
    // so callers quote any path inside it.
    RunResult generate(const std::string& manifest, const fs::path& pack,
                       const std::string& speech = "text2wave", const std::string& extra = "") {
        writeBytes(root_ / "manifest.txt", manifest);
        const std::string command = "'" + kGenerator.string() + "' '" +
                                    (root_ / "manifest.txt").string() + "' '" + pack.string() +
                                    "' '" + speech + "' " + extra + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            return {-1, "cannot start the generator"};
        }
        std::string output;
        char buffer[512];
        // Reads until the pipe closes. Draining it before pclose matters, as a generator with much
        // to print would otherwise block on a full pipe.
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) {
            output.append(buffer, n);
        }
        const int status = pclose(pipe);
        // pclose returns a wait status, not an exit code, so it has to be unpacked first.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
    }

    fs::path root_;
};

} // namespace

// Runs one bad manifest line at a time beside a good one. Each must give exit code 1, a message
// naming the line, the entry and the reason, and a pack with exactly its earlier content.
TEST_F(AudioGenerator, BadEntryFailsNamingItAndLeavesThePackAsItWas) {
    const fs::path loop = root_ / "loop";
    // A link that points to itself: resolving any path through it fails with the system's symbolic
    // link error, which differs from a plain missing file.
    fs::create_symlink(loop, loop);
    struct Case {
        std::string line;
        std::string named;
        std::string why;
    };
    const std::vector<Case> cases = {
        {"m_x.mp3 | efect | click | typo in the kind", "m_x.mp3", "unknown kind"},
        {"m_x.mp3 | effect | clack | no such recipe", "m_x.mp3", "unknown effect recipe"},
        {"m_x.mp3 | music | polka | no such tune", "m_x.mp3", "unknown tune"},
        {"p_x.plist | particle | smoke | no such look", "p_x.plist", "unknown particle look"},
        {"m_x.plist | effect | click | sound with a wrong extension", "m_x.plist", "extension"},
        {"f_x.ttf | font | fonts-dejavu-core /no/such/font.ttf | missing", "f_x.ttf", "not found"},
        {"f_x.ttf | font | no-such-package /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf | x",
         "f_x.ttf", "licence"},
        {"f_x.ttf | font | fonts-dejavu-core /" + std::string(300, 'n') + ".ttf | too long",
         "f_x.ttf", "File name too long"},
        {"f_x.ttf | font | fonts-dejavu-core " + (loop / "f.ttf").string() + " | a loop", "f_x.ttf",
         "Too many levels of symbolic links"},
        {"m_x.mp3 | voice | --help | would read as an option", "m_x.mp3", "must not start"},
        {"../m_x.mp3 | effect | click | outside the pack", "../m_x.mp3", "relative"},
        {"m_x.mp3 | effect | click", "m_x.mp3", "expected 4 fields"},
        {"m_x.mp3 | effect |  | no source", "m_x.mp3", "must not be empty"},
        {kGoodLine, "m_good.mp3", "listed twice"},
    };
    const fs::path pack = root_ / "pack";
    // This content differs from what the good line would generate, so even a partial write to the
    // pack shows up in the comparison.
    writeBytes(pack / "m_good.mp3", "the previous pack");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const RunResult run = generate("# a comment\n" + kGoodLine + c.line + "\n", pack);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find("manifest.txt:3: entry \"" + c.named + "\""), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(c.why), std::string::npos) << run.output;
        EXPECT_EQ(filesUnder(pack),
                  (std::map<std::string, std::string>{{"m_good.mp3", "the previous pack"}}));
        // The staging folder sits beside the pack, named after it with a suffix, and must be gone
        // after a failed run too.
        EXPECT_FALSE(fs::exists(root_ / "pack.audio-staging"));
    }
}

// The click is made before the voice fails: it must not reach the pack either. Festival's
// text2wave exits with 0 even when its voice is missing, so a run that writes nothing is a
// failure too (/bin/true stands in for it).
TEST_F(AudioGenerator, FailureWhileGeneratingWritesNothing) {
    struct Case {
        std::string speech;
        std::string why;
    };
    const std::vector<Case> cases = {
        {(root_ / "no-festival").string(), "cannot start"},
        {"/bin/true", "wrote no voice"},
    };
    const fs::path pack = root_ / "pack";
    writeBytes(pack / "m_good.mp3", "the previous pack");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speech);
        const RunResult run =
            generate(kGoodLine + "m_voice.mp3 | voice | Hello! | greeting\n", pack, c.speech);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find("entry \"m_voice.mp3\""), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.why), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("nothing written"), std::string::npos) << run.output;
        EXPECT_EQ(filesUnder(pack),
                  (std::map<std::string, std::string>{{"m_good.mp3", "the previous pack"}}));
        EXPECT_FALSE(fs::exists(root_ / "pack.audio-staging"));
    }
}

// Generates one manifest into an empty place and into a folder that already holds files. Equal
// bytes show that the output depends on the manifest alone, not on the pack's earlier content.
TEST_F(AudioGenerator, SameManifestGivesTheSameBytesAndReplacesOlderFiles) {
    const std::string manifest = kGoodLine +
                                 "sub/m_hello.mp3 | voice | Hello! | greeting\n"
                                 "p_x.plist | particle | sparkle | burst\n"
                                 "f_x.otf | font | fonts-dejavu-core "
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf | a face\n";
    const fs::path first = root_ / "first", second = root_ / "second";
    writeBytes(second / "m_good.mp3", "an older version");
    writeBytes(second / "kept.txt", "not the generator's");
    ASSERT_EQ(generate(manifest, first).exitCode, 0);
    ASSERT_EQ(generate(manifest, second).exitCode, 0);

    auto files = filesUnder(first);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) {
        names.push_back(name);
        EXPECT_FALSE(bytes.empty()) << name;
    }
    // The map yields names in byte order, so capitals sort first: "f_x.LICENSE.txt" comes before
    // "f_x.otf".
    EXPECT_EQ(names,
              (std::vector<std::string>{"f_x.LICENSE.txt", "f_x.otf", "m_good.mp3", "p_x.plist",
                                        "sub/m_hello.mp3", engine::VoiceLines::kFileName}));
    // The pack names its voices, and only them, for the game's voice switch.
    engine::VoiceLines voices;
    std::istringstream list(files[engine::VoiceLines::kFileName]);
    voices.read(list);
    EXPECT_EQ(voices.names(), (std::set<std::string>{"sub/m_hello.mp3"}));
    // The font and its licence text are expected as exact copies of the installed package's files,
    // so this test needs that package on the machine.
    EXPECT_EQ(files["f_x.otf"], readBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    EXPECT_EQ(files["f_x.LICENSE.txt"], readBytes("/usr/share/doc/fonts-dejavu-core/copyright"));
    // Turns the first pack's listing into the one expected of the second: the older m_good.mp3
    // replaced, the unrelated file still there with its content.
    files["kept.txt"] = "not the generator's";
    EXPECT_EQ(filesUnder(second), files);
    EXPECT_FALSE(fs::exists(root_ / "first.audio-staging"));
}

// With catalogs, the voice lines are spoken again in each language that has a voice, under its
// folder of the pack, saying the catalog's words; the voice switch's list keeps the names the
// game asks for. A catalog that lacks a line's words fails the run and writes nothing.
TEST_F(AudioGenerator, VoiceLinesAreSpokenAgainInEachLanguageWithAVoice) {
    const std::string manifest = kGoodLine + "m_hello.mp3 | voice | Hello! | greeting\n";
    const fs::path words = root_ / "po";
    writeBytes(words / "ca.po", "msgid \"Hello!\"\nmsgstr \"Hola, què tal?\"\n");
    writeBytes(words / "de.po", "msgid \"Hello!\"\nmsgstr \"Hallo!\"\n"); // no German voice
    const fs::path pack = root_ / "pack";
    // The folder is quoted here because generate() adds its extra arguments unquoted.
    RunResult run = generate(manifest, pack, "text2wave", "--words '" + words.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto files = filesUnder(pack);
    ASSERT_TRUE(files.count("lang/ca/m_hello.mp3")) << run.output;
    // Different bytes show that the Catalan file isn't just a copy of the default line.
    EXPECT_NE(files.at("lang/ca/m_hello.mp3"), files.at("m_hello.mp3"));
    EXPECT_FALSE(files.count("lang/de/m_hello.mp3"));
    EXPECT_FALSE(files.count("lang/ca/m_good.mp3")) << "only voice lines are spoken again";
    engine::VoiceLines voices;
    std::istringstream list(files.at(engine::VoiceLines::kFileName));
    voices.read(list);
    EXPECT_EQ(voices.names(), (std::set<std::string>{"m_hello.mp3"}));

    // Replaces the Catalan catalog with one that has no entry for "Hello!", while the manifest
    // still asks for that line.
    writeBytes(words / "ca.po", "msgid \"Goodbye!\"\nmsgstr \"Adéu!\"\n");
    const fs::path other = root_ / "other";
    run = generate(manifest, other, "text2wave", "--words '" + words.string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("no words for the voice line \"Hello!\""), std::string::npos)
        << run.output;
    // A new pack folder is used so that files of the successful run can't hide a write. Even the
    // click, which needs no words, must be absent.
    EXPECT_FALSE(fs::exists(other / "m_good.mp3"));
}
