/*
 * Checks the HTML help manual of each language against itself and against the game's data.
 * ReadManual collects every page's id and href values, Resolves matches a link to a page and
 * anchor, and HelpContexts reads the help context numbers and their targets from contexts.txt. The
 * tests check that ids are unique, that links resolve and that every context target exists in both
 * languages. They also check that the two languages have the same pages and anchors, and that each
 * language's tactics table and contents page match the rules and the language settings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <unistd.h>

#include "shell/language_file.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
const fs::path kHelp = fs::path(QUORVEL_DATA_DIR) / "help";
const char* const kLanguages[] = {"ru", "en"};

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Page {
  std::set<std::string> ids;
  std::vector<std::string> links;
};

// Every page of one language, by file name.
std::map<std::string, Page> ReadManual(const char* language) {
  // The \b boundary also matches after a hyphen, so an attribute such as data-id counts as an id
  // too; values must be double-quoted.
  static const std::regex attribute(R"re(\b(id|href)\s*=\s*"([^"]*)")re");
  std::map<std::string, Page> pages;
  for (const auto& item : fs::directory_iterator(kHelp / language)) {
    if (item.path().extension() != ".html") continue;
    // A page with no attributes still gets an entry, so links to it resolve.
    Page& page = pages[item.path().filename().string()];
    const std::string html = ReadText(item.path());
    for (std::sregex_iterator it(html.begin(), html.end(), attribute), end; it != end; ++it) {
      if ((*it)[1] == "href") {
        page.links.push_back((*it)[2]);
      } else {
        EXPECT_TRUE(page.ids.insert((*it)[2]).second) << item.path() << ": id " << (*it)[2] << " twice";
      }
    }
  }
  return pages;
}

// "page.html#anchor", "page.html" or "#anchor" (on from), checked against the manual.
bool Resolves(const std::map<std::string, Page>& pages, const std::string& from, const std::string& link) {
  const auto hash = link.find('#');
  // Example: "battles.html#morale" needs page battles.html with id morale, while "#morale" looks
  // on from; with an empty from, no page matches.
  const std::string file = hash == 0 ? from : link.substr(0, hash);
  const auto page = pages.find(file);
  if (page == pages.end()) return false;
  return hash == std::string::npos || page->second.ids.count(link.substr(hash + 1)) > 0;
}

std::map<int, std::string> HelpContexts() {
  std::map<int, std::string> contexts;
  std::istringstream lines(ReadText(kHelp / "contexts.txt"));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    int context = 0;
    std::string target;
    // Lines that do not start with a number and a target are skipped, and a repeated number keeps
    // its last target.
    if (words >> context >> target) contexts[context] = target;
  }
  return contexts;
}

TEST(Manual, EveryHelpContextHasItsAnchorInEveryLanguage) {
  const std::map<int, std::string> contexts = HelpContexts();
  std::set<int> listed;
  for (const auto& [context, target] : contexts) listed.insert(context);
  // The exact set is pinned, so adding or dropping a context in contexts.txt means changing this
  // list as well.
  EXPECT_EQ(listed, (std::set<int>{8, 10, 11, 12, 13, 14, 16, 18, 26}));
  for (const char* language : kLanguages) {
    const auto pages = ReadManual(language);
    for (const auto& [context, target] : contexts)
      EXPECT_TRUE(Resolves(pages, "", target)) << language << ": help context " << context << " → " << target;
  }
}

TEST(Manual, EveryLinkAndAnchorResolves) {
  for (const char* language : kLanguages) {
    const auto pages = ReadManual(language);
    ASSERT_TRUE(pages.count("index.html")) << language;
    for (const auto& [file, page] : pages)
      for (const std::string& link : page.links) {
        // External links and stylesheets are not pages: the first are skipped, and the second only
        // need to exist beside the pages.
        if (link.starts_with("http:") || link.starts_with("https:")) continue;
        if (link.ends_with(".css")) {
          EXPECT_TRUE(fs::exists(kHelp / language / link)) << language << "/" << file << ": " << link;
          continue;
        }
        EXPECT_TRUE(Resolves(pages, file, link)) << language << "/" << file << ": " << link;
      }
  }
}

TEST(Manual, BothLanguagesHaveTheSamePagesAndAnchors) {
  const auto ru = ReadManual("ru");
  const auto en = ReadManual("en");
  // Comparing the sizes first makes the one-way loop enough to prove that both languages list the
  // same files.
  ASSERT_EQ(ru.size(), en.size());
  for (const auto& [file, page] : ru) {
    ASSERT_TRUE(en.count(file)) << file;
    EXPECT_EQ(page.ids, en.at(file).ids) << file;
  }
}

// The manual's table of tactics must follow the rules data and the language's tactic names.
TEST(Manual, TacticsTableFollowsTheRules) {
  // The language file is opened on a copy named by the process id, so runs in parallel do not
  // share one file.
  const fs::path copy = fs::temp_directory_path() / ("quorvel-tactics-" + std::to_string(::getpid()) + ".ini");
  fs::copy_file(fs::path(QUORVEL_DATA_DIR) / "quorvel.ini", copy, fs::copy_options::overwrite_existing);
  TLanguageFile languages(copy, QUORVEL_DATA_DIR);
  std::istringstream rules(ReadText(fs::path(QUORVEL_DATA_DIR) / "rules" / "tactics.csv"));
  std::vector<std::vector<std::string>> tactics;  // number, name, mastery, commander's morale, army's morale
  for (std::string line; std::getline(rules, line);) {
    // This is a plain split with no trimming, unlike the rules reader, so any spaces in
    // tactics.csv end up in the expected row.
    if (line.empty() || line[0] == '#' || line.starts_with("tactic,")) continue;
    std::vector<std::string> fields;
    std::istringstream csv(line);
    for (std::string field; std::getline(csv, field, ',');) fields.push_back(field);
    ASSERT_GE(fields.size(), 5u) << line;
    tactics.push_back(fields);
  }
  ASSERT_FALSE(tactics.empty());
  for (int i = 0; i < static_cast<int>(languages.SectionNames().size()); ++i) {
    languages.SetLanguage(i);
    const std::string page = ReadText(languages.GetHelpFileName().parent_path() / "battles.html");
    for (const auto& t : tactics) {
      const std::string name = languages.GetText(7099 + std::stoi(t[0]), "");
      // The row must appear verbatim in each language's battles.html, with no whitespace between
      // its cells.
      const std::string row = "<tr><td>" + t[0] + "</td><td>" + name + "</td><td>" + t[2] + "</td><td>" + t[3] +
                              "</td><td>" + t[4] + "</td></tr>";
      EXPECT_NE(page.find(row), std::string::npos) << languages.CurrentSection() << ": " << row;
    }
  }
  fs::remove(copy);
}

TEST(Manual, EveryLanguageNamesItsContentsPage) {
  const fs::path copy = fs::temp_directory_path() / ("quorvel-help-" + std::to_string(::getpid()) + ".ini");
  fs::copy_file(fs::path(QUORVEL_DATA_DIR) / "quorvel.ini", copy, fs::copy_options::overwrite_existing);
  TLanguageFile languages(copy, QUORVEL_DATA_DIR);
  for (int i = 0; i < static_cast<int>(languages.SectionNames().size()); ++i) {
    languages.SetLanguage(i);
    const fs::path contents = languages.GetHelpFileName();
    EXPECT_EQ(contents.filename(), "index.html") << languages.CurrentSection();
    EXPECT_TRUE(fs::is_regular_file(contents)) << contents;
  }
  fs::remove(copy);
}

}  // namespace
}  // namespace quorvel
