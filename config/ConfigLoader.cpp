// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ConfigLoader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "config/Errors.h"
#include "config/ShownText.h"

namespace kstv {

namespace {

constexpr int32_t MaxCells = 32767;    // CfgLength is 16-bit signed
constexpr int32_t MaxAddress = 32767;  // marks and CfgIndex entries are 16-bit signed
constexpr int LabelEntries = 256;      // label table entries 0..255
constexpr int MaxLabelCloses = 255;    // CfgLabelCount is 8-bit unsigned
constexpr int MaxMarks = 256;          // index buffer size
constexpr int64_t MaxDigitsValue = 2147483647;
constexpr int MaxConfigId = 255;
// A listing line shows this much of a label's name; a longer one (the language
// sets no limit) would stall the window that prints it.
constexpr size_t MaxListedName = 100;

// Digit value of a byte inside a "!" number: 0-9, A-F, "#" = 1, "." = 0;
// -1 for every other byte (lowercase a-f included: they end the number).
constexpr std::array<int8_t, 256> NumberDigits = [] {
  std::array<int8_t, 256> t{};
  t.fill(-1);
  for (int c = '0'; c <= '9'; ++c) t[c] = static_cast<int8_t>(c - '0');
  for (int c = 'A'; c <= 'F'; ++c) t[c] = static_cast<int8_t>(c - 'A' + 10);
  t['#'] = 1;
  t['.'] = 0;
  return t;
}();

// Bytes of a label name after "{"; a binding's name also takes "&".
constexpr std::array<bool, 256> NameBytes(bool withAmpersand) {
  std::array<bool, 256> t{};
  for (int c = 'a'; c <= 'z'; ++c) t[c] = true;
  for (int c = '0'; c <= '9'; ++c) t[c] = true;
  t['_'] = true;
  t['&'] = withAmpersand;
  return t;
}
constexpr std::array<bool, 256> LabelNameBytes = NameBytes(false);
constexpr std::array<bool, 256> BindingNameBytes = NameBytes(true);

// "$" + upper-case hexadecimal address + ": " + name (cut if longer than
// MaxListedName, with its length).
std::string ListingLine(int32_t address, std::string_view name) {
  char hex[16];
  const auto end = std::to_chars(hex, hex + sizeof hex, address, 16).ptr;
  std::transform(hex, end, hex, [](char c) { return c >= 'a' ? static_cast<char>(c - 32) : c; });
  std::string line = "$";
  line.append(hex, end).append(": ").append(Excerpt(name, MaxListedName));
  return line;
}

// A decimal number as written: value = 0.digits x 10^point, with no leading
// zero in digits (empty digits: the value 0).
struct DecimalText {
  bool negative = false;
  std::string digits;
  int64_t point = 0;
  std::string shown;  // the characters that formed the number
};

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks, tabs and line feeds are dropped; then an optional sign, digits with
// at most one ".", and an optional exponent ("e" or "E", optional sign, at
// least one digit). The first character that does not fit ends the number.
DecimalText ScanDecimal(std::string_view text) {
  std::string s;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') s.push_back(c);
  DecimalText number;
  size_t i = 0;
  number.negative = i < s.size() && s[i] == '-';
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  for (; i < s.size() && IsDecimalDigit(s[i]); ++i, ++number.point) number.digits.push_back(s[i]);
  if (i < s.size() && s[i] == '.')
    for (++i; i < s.size() && IsDecimalDigit(s[i]); ++i) number.digits.push_back(s[i]);
  if (number.digits.empty()) return {};
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    const bool expNegative = j < s.size() && s[j] == '-';
    if (j < s.size() && (s[j] == '-' || s[j] == '+')) ++j;
    int64_t exponent = 0;
    for (i = j < s.size() && IsDecimalDigit(s[j]) ? j : i; i < s.size() && IsDecimalDigit(s[i]);
         ++i)
      exponent = std::min<int64_t>(exponent * 10 + (s[i] - '0'), 1000000);
    number.point += expNegative ? -exponent : exponent;
  }
  number.shown = s.substr(0, i);
  const size_t leadingZeros = std::min(number.digits.find_first_not_of('0'), number.digits.size());
  number.digits.erase(0, leadingZeros);
  number.point -= static_cast<int64_t>(leadingZeros);
  if (number.digits.empty()) number.point = 0;  // zero, whatever its exponent
  return number;
}

struct ConfigId {
  bool inRange;
  int value;          // the rounded ID when inRange
  std::string shown;  // how an out-of-range ID is named in the error
};

// The ID text of a binding: ScanDecimal, rounded to the nearest integer with
// halves to even, on the decimal digits themselves ("0.5000001" is 1, "2.5"
// is 2). A text without digits reads as 0.
ConfigId ReadConfigId(std::string_view text) {
  const DecimalText number = ScanDecimal(text);
  const std::string_view d = number.digits;
  if (number.point > 4) return {false, 0, Excerpt(number.shown)};  // 10000 or more
  int whole = 0;
  for (int64_t k = 0; k < number.point; ++k)
    whole = whole * 10 + (k < static_cast<int64_t>(d.size()) ? d[static_cast<size_t>(k)] - '0' : 0);
  // The fraction's digits; with point < 0 the value is below 0.1 and rounds to 0.
  if (number.point >= 0 && number.point < static_cast<int64_t>(d.size())) {
    const std::string_view fraction = d.substr(static_cast<size_t>(number.point));
    const bool aboveHalf =
        fraction[0] > '5' ||
        (fraction[0] == '5' && fraction.find_first_not_of('0', 1) != fraction.npos);
    const bool half = fraction[0] == '5' && !aboveHalf;
    if (aboveHalf || (half && whole % 2 == 1)) ++whole;
  }
  const int value = number.negative ? -whole : whole;
  if (value < 0 || value > MaxConfigId) return {false, value, std::to_string(value)};
  return {true, value, ""};
}

struct Label {
  std::string name;
  int32_t address = 0;
};

// One load: the directive loop over the whole buffer and the loader's state.
class Loader {
 public:
  Loader(std::span<const uint8_t> bytes, bool listing, std::vector<std::string>& target,
         ConfigStore& store, ConfigLabels* labels)
      : data_(bytes.data()),
        size_(bytes.size()),
        listing_(listing),
        target_(target),
        store_(store),
        bindings_(labels),
        cells_(store.CfgData.data()) {}

  void Run() {
    try {
      Directives();
    } catch (const ConfigLimitError&) {
      store_.CfgLength = static_cast<int16_t>(loc_);  // the cells written before the limit
      throw;
    }
    store_.CfgLength = static_cast<int16_t>(loc_);
  }

 private:
  void Directives() {
    while (pos_ < size_) {
      const size_t at = pos_++;
      switch (data_[at]) {
        case '/':
          Comment();
          break;
        case '{':
          OpenLabel();
          break;
        case '}':
          CloseLabel(at);
          break;
        case '!':
          Numbers(at);
          break;
        case '"':
          Text();
          break;
        case '&':
          Mark(at);
          break;
        case '%':
          Bind();
          break;
        default:
          break;  // not a directive
      }
    }
  }

  [[noreturn]] static void Limit(const std::string& what, size_t offset) {
    throw ConfigLimitError(what, static_cast<int64_t>(offset));
  }

  void CheckRoomForCell(size_t offset) const {
    if (loc_ >= MaxCells) Limit("more than " + std::to_string(MaxCells) + " cells", offset);
  }

  static void CheckAddress(int32_t address, std::string_view how, size_t offset) {
    if (address > MaxAddress)
      Limit("address " + std::to_string(address) + " " + std::string(how) + " is beyond " +
                std::to_string(MaxAddress),
            offset);
  }

  // Bytes are skipped up to and including the next "/".
  void Comment() {
    const void* end = std::memchr(data_ + pos_, '/', size_ - pos_);
    pos_ = end ? static_cast<size_t>(static_cast<const uint8_t*>(end) - data_) + 1 : size_;
  }

  // The run of name bytes from pos_; the byte that ends it is consumed.
  std::string_view ReadName(const std::array<bool, 256>& nameBytes) {
    const size_t start = pos_;
    while (pos_ < size_ && nameBytes[data_[pos_]]) ++pos_;
    const std::string_view name(reinterpret_cast<const char*>(data_ + start), pos_ - start);
    if (pos_ < size_) ++pos_;  // never read as a directive: a "}" here is lost
    return name;
  }

  // Labels do not nest: a second "{" moves the open label and extends its name.
  void OpenLabel() {
    markCount_ = 0;
    Label& open = labels_[store_.CfgLabelCount];
    open.address = loc_;
    open.name.append(ReadName(LabelNameBytes));
  }

  // The 256th close would wrap CfgLabelCount.
  void CheckRoomForClose(size_t offset) const {
    if (store_.CfgLabelCount >= MaxLabelCloses)
      Limit("the " + std::to_string(MaxLabelCloses + 1) + "th label close (at most " +
                std::to_string(MaxLabelCloses) + " labels, index labels included)",
            offset);
  }

  // Lists and counts entry CfgLabelCount.
  void CloseEntry(size_t offset) {
    CheckRoomForClose(offset);
    const Label& label = labels_[store_.CfgLabelCount];
    if (listing_) target_.push_back(ListingLine(label.address, label.name));
    firstClosed_.emplace(label.name, label.address);  // an earlier label of the name stays
    ++store_.CfgLabelCount;
  }

  void CloseLabel(size_t at) {
    CloseEntry(at);
    if (markCount_ == 0) return;
    // The index table: a generated label "<name>&index" over the marks. The
    // marks stay until the next "{", so a second "}" emits them again.
    CheckRoomForClose(at);
    Label& index = labels_[store_.CfgLabelCount];
    index.address = loc_;
    index.name = labels_[store_.CfgLabelCount - 1].name + "&index";
    for (int k = 0; k < markCount_; ++k) {
      CheckRoomForCell(at);
      cells_[loc_++] = marks_[static_cast<size_t>(k)];
    }
    CloseEntry(at);
  }

  // One or more numbers separated by "!"; the byte ending the list is consumed.
  void Numbers(size_t at) {
    for (;;) {
      CheckRoomForCell(at);
      bool negative = false;
      if (pos_ < size_ && data_[pos_] == '-') {
        negative = true;
        ++pos_;
      }
      int64_t value = 0;
      for (int digit; pos_ < size_ && (digit = NumberDigits[data_[pos_]]) >= 0; ++pos_) {
        value = value * 16 + digit;
        if (value > MaxDigitsValue)
          Limit("a number's digits exceed " + std::to_string(MaxDigitsValue), pos_);
      }
      // The cell is added to, not set (a fresh store holds 0); unsigned
      // arithmetic keeps a store that was not fresh from overflowing.
      uint32_t cell = static_cast<uint32_t>(cells_[loc_]) + static_cast<uint32_t>(value);
      if (negative) cell = 0u - cell;
      cells_[loc_++] = static_cast<int32_t>(cell);
      if (pos_ >= size_) return;  // the end of the file ends the number
      at = pos_++;
      if (data_[at] != '!') return;
    }
  }

  // Bytes up to the closing quote, one cell each, then the terminator 255.
  // A text that the file ends first gets no terminator.
  void Text() {
    const void* quote = std::memchr(data_ + pos_, '"', size_ - pos_);
    const size_t end =
        quote ? static_cast<size_t>(static_cast<const uint8_t*>(quote) - data_) : size_;
    const size_t room = static_cast<size_t>(MaxCells - loc_);
    const size_t fits = std::min(end - pos_, room);
    std::copy(data_ + pos_, data_ + pos_ + fits, cells_ + loc_);
    loc_ += static_cast<int32_t>(fits);
    pos_ += fits;
    if (pos_ < end) CheckRoomForCell(pos_);  // throws: the text does not fit
    if (!quote) return;
    CheckRoomForCell(end);
    cells_[loc_++] = 255;
    pos_ = end + 1;
  }

  void Mark(size_t at) {
    if (markCount_ >= MaxMarks)
      Limit("the " + std::to_string(MaxMarks + 1) + "th & mark in one label", at);
    CheckAddress(loc_, "recorded by &", at);
    marks_[static_cast<size_t>(markCount_++)] = static_cast<int16_t>(loc_);
  }

  // "%" ID text "=" name. Without an "=" before the end of the file there is
  // no binding.
  void Bind() {
    const void* equals = std::memchr(data_ + pos_, '=', size_ - pos_);
    if (!equals) {
      pos_ = size_;
      return;
    }
    const size_t at = static_cast<size_t>(static_cast<const uint8_t*>(equals) - data_);
    const ConfigId id =
        ReadConfigId(std::string_view(reinterpret_cast<const char*>(data_ + pos_), at - pos_));
    if (!id.inRange)
      Limit("config ID " + id.shown + " is outside 0.." + std::to_string(MaxConfigId), at);
    pos_ = at + 1;
    const std::string_view name = ReadName(BindingNameBytes);
    const auto found = firstClosed_.find(name);
    // No closed label of that name: the open label's address (0 if none is open).
    const int32_t address =
        found != firstClosed_.end() ? found->second : labels_[store_.CfgLabelCount].address;
    CheckAddress(address, "bound by %", at);
    store_.CfgIndex[static_cast<size_t>(id.value)] = static_cast<int16_t>(address);
    if (bindings_) Record(id.value, name, found != firstClosed_.end());
  }

  void Record(int id, std::string_view name, bool found) const {
    const Label& open = labels_[store_.CfgLabelCount];
    bindings_->Bindings[static_cast<size_t>(id)] = ConfigLabels::Binding{
        Excerpt(name, ConfigLabels::MaxShownName), found,
        found || open.name.empty() ? "" : Excerpt(open.name, ConfigLabels::MaxShownName)};
  }

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;  // offset of the next byte to read
  bool listing_;
  std::vector<std::string>& target_;
  ConfigStore& store_;
  ConfigLabels* bindings_;  // or nullptr
  int32_t* cells_;          // CfgData; every write is below MaxCells
  int32_t loc_ = 0;         // location counter: the next cell to be written
  std::array<Label, LabelEntries> labels_{};
  // The first closed label of each name and its address, so that a binding
  // finds it at once; the names are those of labels_, which no longer change.
  std::unordered_map<std::string_view, int32_t> firstClosed_;
  std::array<int16_t, MaxMarks> marks_{};
  int markCount_ = 0;
};

}  // namespace

namespace {

void Load(std::span<const uint8_t> bytes, bool listing, std::vector<std::string>& target,
          ConfigStore& store, ConfigLabels* bindings) {
  store.CfgData.resize(ConfigStore::CellCount);  // a store always has all its cells
  if (listing) target.reserve(target.size() + MaxLabelCloses);
  Loader(bytes, listing, target, store, bindings).Run();
}

}  // namespace

void LoadConfig(std::span<const uint8_t> bytes, bool listing, std::vector<std::string>& target,
                ConfigStore& store) {
  Load(bytes, listing, target, store, nullptr);
}

void LoadConfig(std::span<const uint8_t> bytes, bool listing, std::vector<std::string>& target,
                ConfigStore& store, ConfigLabels& labels) {
  labels = ConfigLabels{};
  labels.Known = true;
  Load(bytes, listing, target, store, &labels);
}

}  // namespace kstv
