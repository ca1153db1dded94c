/*
 * Checks the built-in idiom table row by row. Every idiom must be four units long and appear only
 * once. Each reading must be 5 to 10 hiragana, and each meaning 7 to 38 units. The rows whose
 * meaning needs a second line are pinned, selected rows are compared text for text, and every text
 * must survive conversion to code page 932 and back.
 */
#include "saver/BuiltinJukugo.h"

#include <gtest/gtest.h>

#include <set>

#include "saver/AnsiText.h"

TEST(BuiltinJukugo, RowsKeepTheLengthRulesAndEightMeaningsTakeTwoLines) {
  std::set<std::u16string> idioms;
  std::vector<int> twoLines;
  for (int i = 0; i < BuiltinJukugoCount; ++i) {
    const TJukugoEntry& e = BuiltinJukugo[i];
    EXPECT_EQ(e.Jukugo.size(), 4u) << i;
    EXPECT_TRUE(idioms.insert(e.Jukugo).second) << "row " << i << " repeats an idiom";
    EXPECT_GE(e.Yomi.size(), 5u) << i;
    EXPECT_LE(e.Yomi.size(), 10u) << i;
    // U+3041 to U+3096 is the range of hiragana letters.
    for (char16_t c : e.Yomi) EXPECT_TRUE(c >= u'\u3041' && c <= u'\u3096') << "row " << i << " reading not hiragana";
    EXPECT_GE(e.Imi.size(), 7u) << i;
    EXPECT_LE(e.Imi.size(), 38u) << i;
    // A meaning longer than 32 units is split over two lines, so exactly these eight rows need a
    // second line.
    if (e.Imi.size() > 32) twoLines.push_back(i);
  }
  EXPECT_EQ(twoLines, (std::vector<int>{7, 32, 49, 51, 121, 145, 147, 149}));
}

TEST(BuiltinJukugo, FixedRowsReadAsGiven) {
  const struct {
    int Index;
    const char16_t *Jukugo, *Yomi, *Imi;
  } rows[] = {
      {0, u"挙措進退", u"きょそしんたい", u"日常のちょっとした動作、身のこなし"},
      {7, u"同床異夢", u"どうしょういむ", u"同じ仲間や同じ仕事をしている者でも、考え方や目的などが異なることのたとえ"},
      {32, u"群雄割拠", u"ぐんゆうかっきょ", u"多くの英雄達がそれぞれの拠点に地盤を築き、勢力をふるって対立すること"},
      {49, u"疑心暗鬼", u"ぎしんあんき", u"疑いの心があると、何でもないことまで不安になったり恐ろしくなること"},
      {51, u"孤立無援", u"こりつむえん", u"志や行動を共にする仲間がいず、ひとりぼっちで周囲から何の援助も得られないこと"},
      {121, u"岡目八目", u"おかめはちもく", u"傍観者の方が当事者よりも、かえって物事の真相などを的確に判断できること"},
      {145, u"誇大妄想", u"こだいもうそう", u"自分の現在の状態を実際よりも大げさに想像して、それを事実のように信じ込むこと"},
      {147, u"三々五々", u"さんさんごご", u"あちらに三人、こちらに五人というように、人などが固まって散在している様子"},
      {149, u"試行錯誤", u"しこうさくご", u"ある目的を達成しようと、試みと失敗とを繰り返しながら進んでいくこと"},
      {169, u"晴耕雨読", u"せいこううどく", u"悠々自適の生活"},
  };
  // Each field is compared separately so that a failure names the field and the row.
  for (const auto& r : rows) {
    EXPECT_EQ(BuiltinJukugo[r.Index].Jukugo, r.Jukugo) << r.Index;
    EXPECT_EQ(BuiltinJukugo[r.Index].Yomi, r.Yomi) << r.Index;
    EXPECT_EQ(BuiltinJukugo[r.Index].Imi, r.Imi) << r.Index;
  }
  // a sample of the listed idioms at their indices
  EXPECT_EQ(BuiltinJukugo[17].Jukugo, u"余裕綽々");
  EXPECT_EQ(BuiltinJukugo[99].Jukugo, u"焼肉定食");
  EXPECT_EQ(BuiltinJukugo[101].Jukugo, u"無芸大食");
  EXPECT_EQ(BuiltinJukugo[159].Jukugo, u"大盤振舞");
  EXPECT_EQ(BuiltinJukugo[161].Jukugo, u"魑魅魍魎");
}

// Every text reaches the text writers as code page 932, so each must survive
// the round trip unchanged.
TEST(BuiltinJukugo, EveryTextIsWritableInCodePage932) {
  // Each of the three texts of every row is converted to code page 932 and back, and must come
  // back unchanged.
  for (int i = 0; i < BuiltinJukugoCount; ++i)
    for (const std::u16string* t : {&BuiltinJukugo[i].Jukugo, &BuiltinJukugo[i].Yomi, &BuiltinJukugo[i].Imi})
      EXPECT_EQ(AnsiToUnicode(UnicodeToAnsi(*t)), *t) << "row " << i;
}
