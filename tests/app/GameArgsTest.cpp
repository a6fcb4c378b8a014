// The game's command line: what each option sets, and that every refusal names the option.
#include "app/GameArgs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// Runs word lists through the command-line parser and checks the resulting settings or the refusal
// message. `Parse` stands in for the shell: it puts a program name in front and returns the
// verdict, the settings and the error together, so each table row needs only its words and what to
// expect. Accepted and refused lines have a test each, and a last one checks a named config file
// against the disk, which goes through `CheckConfigFile` and not the parser.
struct Parsed {
  bool ok;
  GameArgs args;
  std::string error;
};

// Takes the list by value because it inserts the program name at the front. The array has no
// closing null pointer, so the count passed along is what marks its end.
Parsed Parse(std::vector<const char*> words) {
  words.insert(words.begin(), "glomp");
  Parsed p{};
  p.ok = ParseGameArgs(static_cast<int>(words.size()), words.data(), p.args, p.error);
  return p;
}

TEST(GameArgs, AcceptedOptionsSetTheWindowAndTheRun) {
  const Parsed none = Parse({});
  ASSERT_TRUE(none.ok);
  EXPECT_FALSE(none.args.window.landscape);
  EXPECT_TRUE(none.args.menu);
  EXPECT_FALSE(none.args.watch);

  struct Case {
    std::vector<const char*> words;
    int width, height;  // the window as opened: width x height on screen
    bool landscape;
  } sizes[] = {
      {{"--size", "360x640"}, 360, 640, false},
      {{"--landscape"}, 720, 405, true},
      {{"--landscape", "--size", "1600x900"}, 1600, 900, true},
      {{"--size", "1600x900", "--landscape"}, 1600, 900, true},
      {{"--size=1600x900"}, 1600, 900, true},  // wider than tall is landscape by itself
      {{"--landscape", "--size", "900x1600"}, 1600, 900, true},
      {{"--size", "600x600"}, 600, 600, false},
  };
  for (const Case& c : sizes) {
    // The label is the last word, so a row needs at least one. Two rows end in `--landscape` and
    // share that label.
    SCOPED_TRACE(c.words.back());
    const Parsed p = Parse(c.words);
    // Ends the whole test on a failure, so the sizes after a refused one are not tried.
    ASSERT_TRUE(p.ok) << p.error;
    const eng::SdlOptions& w = p.args.window;
    EXPECT_EQ(w.landscape, c.landscape);
    // The options hold the size as if the window stood upright, so in landscape the two sides
    // trade places. For `--size 1600x900` the stored width is 900 and the height 1600, which read
    // back here as 1600 by 900.
    EXPECT_EQ(w.landscape ? w.height : w.width, c.width);
    EXPECT_EQ(w.landscape ? w.width : w.height, c.height);
  }

  // Options with different effects are given together, to show that none undoes another. The
  // upper-case extension has to pass and be kept as typed.
  const Parsed all = Parse({"--frames", "12", "--screenshot", "shot.PNG", "--safe-area", "40,20,0,5", "--software",
                            "--silent", "--play", "--config", "x.json"});
  ASSERT_TRUE(all.ok) << all.error;
  EXPECT_EQ(all.args.frames, 12);
  EXPECT_EQ(all.args.screenshot, "shot.PNG");
  // No word in the list asks for this by name; it has to follow from the other options.
  EXPECT_TRUE(all.args.window.keepLastFrame);
  // The four numbers are not in clockwise order: the first is the top, the second the bottom and
  // the fourth the right.
  EXPECT_EQ(all.args.window.insets.top, 40);
  EXPECT_EQ(all.args.window.insets.bottom, 20);
  EXPECT_EQ(all.args.window.insets.right, 5);
  EXPECT_TRUE(all.args.window.softwareRenderer);
  EXPECT_FALSE(all.args.window.audio);
  EXPECT_FALSE(all.args.menu);
  EXPECT_EQ(all.args.config, "x.json");
  EXPECT_EQ(all.args.link, "");

  const std::string link = "glomp://link?url_type=select_game&game_number=7&diff=2";
  const Parsed linked = Parse({"--link", link.c_str()});
  ASSERT_TRUE(linked.ok) << linked.error;
  EXPECT_EQ(linked.args.link, link);
  EXPECT_EQ(Parse({("--link=" + link).c_str()}).args.link, link);  // "=" inside the value stays
  EXPECT_EQ(Parse({"--old-prefs", "old.prefs"}).args.oldPrefs, "old.prefs");

  // What scripts/play passes before the player's own options, with the watch mode.
  const Parsed watch = Parse({"--config", "config/deployment.json", "--watch", "--difficulty", "8", "--game", "7",
                              "--screenshot", "w.bmp"});
  ASSERT_TRUE(watch.ok) << watch.error;
  EXPECT_TRUE(watch.args.watch);
  // 8 is the highest difficulty taken, as the refusal table turns down 9.
  EXPECT_EQ(watch.args.difficulty, 8);
  EXPECT_EQ(watch.args.gameNumber, 7);
  EXPECT_EQ(watch.args.config, "config/deployment.json");
}

TEST(GameArgs, EveryRefusalNamesTheOptionAtFault) {
  // Longer than the limit of 8192, and the message must state both numbers. The table stores only
  // a pointer into this string, so it has to outlive the loop.
  const std::string longLink(9000, 'a');
  // `named` is matched as a part of the message. Where it holds quotes, the offending word must be
  // echoed exactly as typed: `5x` is refused whole, not read as 5.
  struct Case {
    std::vector<const char*> words;
    const char* named;  // must appear in the message
  } cases[] = {
      {{"--frobnicate"}, "'--frobnicate'"},
      {{"--play", "extra"}, "'extra'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "5x"}, "'5x'"},
      {{"--size", "big"}, "--size"},
      {{"--size", "1600x"}, "'1600x'"},
      {{"--size", "0x900"}, "--size"},
      {{"--safe-area", "1,2,3"}, "--safe-area"},
      {{"--screenshot", "x.jpg"}, "'x.jpg'"},
      {{"--screenshot", "png"}, "--screenshot"},
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--config"}, "--config needs a value"},
      {{"--landscape=yes"}, "--landscape takes no value"},
      {{"--difficulty", "3"}, "--difficulty is an option of --watch"},
      {{"--watch", "--difficulty", "9"}, "--difficulty"},
      {{"--watch", "--play"}, "--play is not an option of --watch"},
      {{"--link"}, "--link needs a value"},
      {{"--link", ""}, "--link takes a link"},
      {{"--link", "glomp://x?a=1\nurl_type=bonuspack"}, "--link takes a link of one line"},
      {{"--link", longLink.c_str()}, "at most 8192 bytes, not 9000"},
      {{"--watch", "--link", "glomp://x"}, "--link is not an option of --watch"},
      {{"--old-prefs", "old.prefs", "--play"}, "--old-prefs takes no other option"},
      {{"--frames", "3", "--old-prefs=old.prefs"}, "--old-prefs takes no other option"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.front());
    const Parsed p = Parse(c.words);
    // These checks do not stop the loop, so one run reports every row that fails.
    EXPECT_FALSE(p.ok);
    EXPECT_NE(p.error.find(c.named), std::string::npos) << p.error;
  }
}

TEST(GameArgs, ANamedConfigFileMustExistAndBeReadable) {
  const auto dir = std::filesystem::temp_directory_path() / "glomp_args_config";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "deployment.json").string();
  // The unnamed stream closes at the end of this statement, so the text is on disk before the file
  // is checked.
  std::ofstream(file) << "{}";
  std::string error;
  EXPECT_TRUE(CheckConfigFile(file, error)) << error;
  EXPECT_FALSE(CheckConfigFile((dir / "missing.json").string(), error));
  EXPECT_NE(error.find("missing.json' does not exist"), std::string::npos) << error;
  // A folder exists but is no file, so it needs a message of its own. `error` still holds the text
  // about the missing file here, and the search below fails if that is left standing.
  EXPECT_FALSE(CheckConfigFile(dir.string(), error));
  EXPECT_NE(error.find("not a file"), std::string::npos) << error;
  // Reached even when a check above fails, since none of them ends the test early.
  std::filesystem::remove_all(dir);
}

}  // namespace
