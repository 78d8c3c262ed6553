/*
 * Keeps three linked address combos in step with the tree of learned names. A change of a box's
 * text runs OnChange, unless signals are blocked, and empties the levels below; choosing an entry
 * runs OnPick, which records its index in pos_ and fills the next list. eventFilter turns the end
 * of an edit into Learn, which adds an unknown name to the tree. Item indexes double as indexes
 * into the model's lists, so both must keep the same order.
 */
#include "screenkit/AddressGroup.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/Helpers.h"
#include "screenkit/FormKit.h"

namespace platform {

AddressGroup::AddressGroup(core::DataModel& model, std::array<QComboBox*, 3> combos,
                           AddressPositions* positions, AddressHooks hooks, QObject* parent)
    : QObject(parent), m_(model), combos_(combos), pos_(positions), hooks_(std::move(hooks)) {
  for (int level = 0; level < 3; ++level) {
    QComboBox* c = combos_[level];
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setToolTip(Shown("ドロップダウンリストにない場合は直接入力してください"));
    connect(c, &QComboBox::editTextChanged, this, [this, level] { OnChange(level); });
    connect(c, &QComboBox::activated, this, [this, level](int i) { OnPick(level, i); });
    c->installEventFilter(this);
    edits_[level] = c->lineEdit();
    // setEditable above creates this line edit. The filter sits on both objects because a key can
    // reach either of them.
    if (edits_[level]) edits_[level]->installEventFilter(this);
  }
}

void AddressGroup::FillPrefList() {
  QComboBox* c = combos_[0];
  const QString text = c->currentText();
  // With signals blocked OnChange does not run, so a refill neither marks the screen changed nor
  // empties city and town. The text is saved before clear wipes it and put back at the end.
  c->blockSignals(true);
  c->clear();
  for (const auto& p : m_.Prefectures) c->addItem(Shown(p.PrefName));
  c->setCurrentIndex(-1);
  c->setEditText(text);
  c->blockSignals(false);
}

// Signals stay on here: a box that held text reports the change, so its own OnChange runs and,
// with writeOnChange, its record field is emptied too.
void AddressGroup::EmptyLevel(int level) {
  QComboBox* c = combos_[level];
  c->clear();
  c->clearEditText();
}

void AddressGroup::OnChange(int level) {
  QComboBox* c = combos_[level];
  const std::string typed = Typed(c->currentText());
  const std::string stripped = core::StripCommas(typed);
  // For "a,b" the box is set to "ab" and this run stops; the nested run does the marking, writing
  // and emptying once, with the stripped text.
  if (stripped != typed) {
    c->setEditText(Shown(stripped));  // runs this handler again
    return;
  }
  if (m_.Populating != 1 && hooks_.markChanged) hooks_.markChanged();
  if (hooks_.writeOnChange && hooks_.writeField) hooks_.writeField(level, stripped);
  for (int lower = level + 1; lower < 3; ++lower) EmptyLevel(lower);
}

void AddressGroup::OnPick(int level, int index) {
  // Qt also reports an edit that ends on a text equal to a list entry as an
  // activation: leaving a box is learning (eventFilter), never a pick.
  if (finishingEdit_) return;
  if (hooks_.pickAllowed && !hooks_.pickAllowed()) return;
  if (index < 0) return;
  if (m_.Populating != 1 && hooks_.markChanged) hooks_.markChanged();
  if (hooks_.writeField) hooks_.writeField(level, Typed(combos_[level]->currentText()));
  if (level == 0) {
    // Picking item 2 sets p to 2, and the city box then lists Prefectures[2].Cities. The explicit
    // emptying also covers picking the same prefecture again, when the text does not change and
    // OnChange stays silent.
    pos_->p = index;
    EmptyLevel(1);
    EmptyLevel(2);
    if (pos_->p < static_cast<int>(m_.Prefectures.size())) {
      QComboBox* city = combos_[1];
      // The first item added to an empty combo becomes current and fills the edit text. Index and
      // text are therefore reset afterwards, and the blocked signals keep OnChange from taking
      // that name as typed.
      city->blockSignals(true);
      for (const auto& ci : m_.Prefectures[pos_->p].Cities) city->addItem(Shown(ci.CityName));
      city->setCurrentIndex(-1);
      city->clearEditText();
      city->blockSignals(false);
    }
  } else if (level == 1) {
    pos_->c = index;
    EmptyLevel(2);
    if (pos_->p < static_cast<int>(m_.Prefectures.size()) &&
        pos_->c < static_cast<int>(m_.Prefectures[pos_->p].Cities.size())) {
      QComboBox* town = combos_[2];
      town->blockSignals(true);
      for (const auto& t : m_.Prefectures[pos_->p].Cities[pos_->c].Towns)
        town->addItem(Shown(t.TownName));
      town->setCurrentIndex(-1);
      town->clearEditText();
      town->blockSignals(false);
    }
  } else {
    pos_->t = index;
  }
}

// With "A" and "B" in the list, "B" sets the position to 1 and adds nothing; an unknown "C" is
// appended and gets 3 - 1 = 2. Empty text leaves list and position alone.
void AddressGroup::Learn(int level) {
  QComboBox* combo = combos_[level];
  const std::string text = Typed(combo->currentText());
  if (text.empty()) return;
  auto learn = [&](auto& list, auto nameOf, int capacity, int32_t& position) {
    for (size_t i = 0; i < list.size(); ++i)
      if (nameOf(list[i]) == text) {
        position = static_cast<int32_t>(i);
        return;
      }
    // A full list learns nothing more.
    if (static_cast<int>(list.size()) >= capacity) return;
    list.emplace_back();
    nameOf(list.back()) = text;
    position = static_cast<int32_t>(list.size()) - 1;
    combo->blockSignals(true);
    const QString shown = combo->currentText();
    combo->addItem(Shown(text));
    combo->setCurrentIndex(-1);
    combo->setEditText(shown);
    combo->blockSignals(false);
  };
  auto& prefs = m_.Prefectures;
  if (level == 0) {
    learn(
        prefs, [](core::PrefEntry& e) -> std::string& { return e.PrefName; }, core::kMaxPrefNames,
        pos_->p);
  } else if (level == 1) {
    // A city is stored under the prefecture at p, so without a valid p nothing is learned.
    if (pos_->p < 0 || pos_->p >= static_cast<int>(prefs.size())) return;
    learn(
        prefs[pos_->p].Cities, [](core::CityEntry& e) -> std::string& { return e.CityName; },
        core::kMaxCityNames, pos_->c);
  } else {
    if (pos_->p < 0 || pos_->p >= static_cast<int>(prefs.size())) return;
    auto& cities = prefs[pos_->p].Cities;
    if (pos_->c < 0 || pos_->c >= static_cast<int>(cities.size())) return;
    learn(
        cities[pos_->c].Towns, [](core::TownEntry& e) -> std::string& { return e.TownName; },
        core::kMaxTownNames, pos_->t);
  }
}

bool AddressGroup::PostalLookup(const QString& postalText) {
  const int32_t row = core::FindPostalCode(m_, Typed(postalText));
  if (row < 0) {
    Tell("その郵便番号は使われていません");
    return false;
  }
  const core::PostalCodeRecord rec = m_.PostalCodeAt(row);
  // Top level first: each changed text runs OnChange, which empties the levels below, so a town
  // set before its city would be wiped again.
  combos_[0]->setEditText(Shown(rec.Prefecture));
  combos_[1]->setEditText(Shown(rec.City));
  combos_[2]->setEditText(Shown(rec.Town));
  return true;
}

bool AddressGroup::eventFilter(QObject* watched, QEvent* event) {
  for (int level = 0; level < 3; ++level) {
    // Only pointers are compared: a combo box being destroyed still sends
    // events (focus out, its line edit going), and is no combo box by then.
    if (watched != combos_[level] && watched != edits_[level]) continue;
    if (!qobject_cast<QComboBox*>(combos_[level])) break;
    QComboBox* c = combos_[level];
    const bool enter =
        event->type() == QEvent::KeyPress &&
        (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
         static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    // Only the combo's own event learns, not its line edit's. PopupFocusReason means a popup such
    // as the drop-down list took the focus, which does not end the edit.
    if (event->type() == QEvent::FocusOut && watched == c &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
      Learn(level);
    } else if (enter && hooks_.enterMoves) {
      QWidget* next = level < 2 ? combos_[level + 1] : hooks_.enterNext;
      // setFocus sends the combo being left a FocusOut, which passes through this filter in turn
      // and learns the name. The key is consumed even when the next widget cannot take the focus.
      if (next && next->isVisible() && next->isEnabled()) next->setFocus();
      return true;
    }
    if (event->type() == QEvent::FocusOut || enter) {
      // Deliver the event here, so that the activation Qt reports for the
      // finished edit is known as such. A key the combo leaves unaccepted
      // still goes on to its parents.
      finishingEdit_ = true;
      // Calling event() directly bypasses the event filters, so this one is not entered again for
      // the same event; returning true keeps Qt from delivering it twice.
      watched->event(event);
      finishingEdit_ = false;
      return true;
    }
    break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace platform
