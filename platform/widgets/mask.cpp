/*
 * Checks a text against a picture mask in two steps. Parser reads the mask by recursive descent
 * into a tree of Items, where groups and repeats hold further items. Matcher then walks the tree,
 * carrying the set of all text positions reachable so far instead of following one path at a time,
 * so optional parts and alternatives need no backtracking. MatchesMask starts with position 0
 * alone and accepts when the end of the text is in the final set.
 */
#include "platform/widgets/mask.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace platform::widgets {
namespace {

constexpr char kDigit = '#';
constexpr char kRepeat = '*';
constexpr char kOptionalOpen = '[';
constexpr char kOptionalClose = ']';
constexpr char kChoiceOpen = '{';
constexpr char kChoiceClose = '}';
constexpr char kSeparator = ',';

struct Item;
using Sequence = std::vector<Item>;

// One node of the tree; kind says which of the other members count. The repeated item sits in a
// vector because a struct cannot hold itself by value.
struct Item {
  enum class Kind { Digit, Literal, Optional, Choice, Repeat } kind = Kind::Literal;
  char literal = 0;
  std::vector<Sequence> alternatives;  // Optional and Choice
  std::vector<Item> repeated;          // Repeat: the one item repeated
  std::optional<int> most;             // Repeat: none for any number

  static Item of(Kind kind) {
    Item i;
    i.kind = kind;
    return i;
  }
};

// --- Reading the mask -------------------------------------------------------------

class Parser {
 public:
  explicit Parser(std::string_view mask) : mask_(mask) {}

  // Without a closing bracket to look for, a separator or closing bracket outside any group
  // becomes a literal.
  Sequence whole() { return sequence(std::nullopt); }

 private:
  bool atEnd() const { return pos_ >= mask_.size(); }
  char peek() const { return mask_[pos_]; }

  // Items up to the end, or up to a separator or the group's closing bracket.
  Sequence sequence(std::optional<char> close) {
    Sequence items;
    while (!atEnd() && !(close && (peek() == kSeparator || peek() == *close))) items.push_back(item());
    return items;
  }

  // Takes at least one character of the mask, so the caller's loop always advances. Callers make
  // sure the end is not reached yet.
  Item item() {
    const char c = mask_[pos_++];
    switch (c) {
      case kDigit:
        return Item::of(Item::Kind::Digit);
      case kOptionalOpen:
        return group(Item::Kind::Optional, kOptionalClose);
      case kChoiceOpen:
        return group(Item::Kind::Choice, kChoiceClose);
      case kRepeat:
        return repeat();
      default:
        return literal(c);
    }
  }

  static Item literal(char c) {
    Item i;
    i.literal = c;
    return i;
  }

  Item group(Item::Kind kind, char close) {
    Item g = Item::of(kind);
    // Each round reads one alternative and steps past the separator or bracket that ended it:
    // "[a,b]" gives a and b, and "[a,]" gives a and an empty one, which matches without using any
    // text.
    for (;;) {
      g.alternatives.push_back(sequence(close));
      if (atEnd()) break;
      if (mask_[pos_++] == close) break;
    }
    return g;
  }

  // Digits right after the star are always the count: "*3#" is up to three digits. A literal digit
  // can be repeated only inside a group, as in "*2{5}".
  Item repeat() {
    Item r = Item::of(Item::Kind::Repeat);
    int count = 0;
    bool counted = false;
    for (; !atEnd() && peek() >= '0' && peek() <= '9'; ++pos_) {
      count = count * 10 + (peek() - '0');
      counted = true;
    }
    if (atEnd()) return literal(kRepeat);  // nothing to repeat: the star itself
    if (counted) r.most = count;
    r.repeated.push_back(item());
    return r;
  }

  std::string_view mask_;
  std::size_t pos_ = 0;
};

// --- Matching: the set of text positions each step can reach -----------------------

using Positions = std::vector<bool>;  // one flag per position 0..text.size()

bool none(const Positions& p) {
  for (const bool b : p) {
    if (b) return false;
  }
  return true;
}

// Adds from into into; true when that brought a position not there before.
bool merge(Positions& into, const Positions& from) {
  bool grew = false;
  // Both sets have one flag per text position plus the end, so one index serves both.
  for (std::size_t i = 0; i < into.size(); ++i) {
    if (from[i] && !into[i]) into[i] = grew = true;
  }
  return grew;
}

class Matcher {
 public:
  explicit Matcher(std::string_view text) : text_(text) {}

  Positions start() const {
    Positions p(text_.size() + 1, false);
    p[0] = true;
    return p;
  }
  bool reachesEnd(const Positions& p) const { return p[text_.size()]; }

  Positions sequence(const Sequence& items, Positions from) const {
    for (const Item& i : items) {
      // Once no position is left, later items cannot bring one back.
      if (none(from)) break;
      from = item(i, from);
    }
    return from;
  }

 private:
  Positions item(const Item& i, const Positions& from) const {
    switch (i.kind) {
      case Item::Kind::Digit:
        return step(from, [](char c) { return c >= '0' && c <= '9'; });
      case Item::Kind::Literal:
        return step(from, [&i](char c) { return c == i.literal; });
      case Item::Kind::Optional: {
        // Keeping the starting positions is what makes the group optional. For "#[#]" and the text
        // "7", the digit leads from 0 to 1, and 1 stays in the set, so the end is reached.
        Positions reached = from;
        merge(reached, anyOf(i.alternatives, from));
        return reached;
      }
      case Item::Kind::Choice:
        return anyOf(i.alternatives, from);
      case Item::Kind::Repeat:
        return repeat(i, from);
    }
    return Positions(from.size(), false);
  }

  template <typename Accepts>
  Positions step(const Positions& from, Accepts accepts) const {
    Positions to(from.size(), false);
    // The end position has no character to read, so the loop stops before it.
    for (std::size_t p = 0; p < text_.size(); ++p) {
      if (from[p] && accepts(text_[p])) to[p + 1] = true;
    }
    return to;
  }

  Positions anyOf(const std::vector<Sequence>& alternatives, const Positions& from) const {
    Positions reached(from.size(), false);
    // Every alternative starts from the same positions, and the results are joined.
    for (const Sequence& s : alternatives) merge(reached, sequence(s, from));
    return reached;
  }

  // Zero to most rounds; stops early once a round reaches nothing new, since
  // every later round would then only repeat earlier ones.
  Positions repeat(const Item& r, const Positions& from) const {
    Positions reached = from;
    Positions round = from;
    // For "*2#" and "123" the set grows from 0 to 0, 1 and then 0, 1, 2; position 3 is missing, so
    // the text is refused. Without a count the loop still ends, even when the item can match
    // nothing, because each further round must add a position.
    for (int n = 0; !r.most || n < *r.most; ++n) {
      round = item(r.repeated.front(), round);
      if (!merge(reached, round)) break;
    }
    return reached;
  }

  std::string_view text_;
};

}  // namespace

bool MatchesMask(std::string_view mask, std::string_view text) {
  // Needed because an empty picture would otherwise match only an empty text.
  if (mask.empty()) return true;
  const Sequence picture = Parser(mask).whole();
  const Matcher matcher(text);
  return matcher.reachesEnd(matcher.sequence(picture, matcher.start()));
}

}  // namespace platform::widgets
