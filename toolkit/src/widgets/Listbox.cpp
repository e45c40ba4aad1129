// Listbox and ListboxItem: a scrolling column of text entries with one
// selected entry.

#include "zintulib.h"
#include "core/DeletionWatch.h"
#include "widgets/WidgetText.h"

#include <cstdlib>
#include <cstring>

Listbox::Listbox(Control* parentControl, int x1, int y1, int x2, int y2)
    : Scrollbox(parentControl, x1, y1, x2, y2), selected(nullptr) {}

Listbox::~Listbox() {
  // The entries go while the list is still whole, so that they can leave it
  // cleanly.
  removeAllChildren();
  selected = nullptr;
}

void Listbox::addItem(ListboxItem* item) { addChild(item); }

void Listbox::addItem(const char* text) {
  ListboxItem* item = new ListboxItem(this);
  item->setText(text);
  layout();
}

ListboxItem* Listbox::findItem(const char* text) {
  if (!text) return nullptr;
  for (Control* child = firstChild; child; child = child->nextSibling) {
    ListboxItem* item = dynamic_cast<ListboxItem*>(child);
    if (item && std::strcmp(item->text, text) == 0) return item;
  }
  return nullptr;
}

ListboxItem* Listbox::getItem(unsigned index) {
  for (Control* child = firstChild; child; child = child->nextSibling) {
    ListboxItem* item = dynamic_cast<ListboxItem*>(child);
    if (item && item->index >= 0 && static_cast<unsigned>(item->index) == index) return item;
  }
  return nullptr;
}

void Listbox::removeItem(ListboxItem* item) {
  if (!item || item->parent != this) return;
  if (item == selected) {
    Control* next = item->nextSibling ? item->nextSibling : item->prevSibling;
    selected = dynamic_cast<ListboxItem*>(next);
  }
  removeChild(item);
  delete item;
}

void Listbox::selectItem(ListboxItem* item) {
  if (!item || item == selected) return;
  selected = item;
  // The entry's action may delete the list (with its window).
  zintu_core::DeletionWatch self(this);
  if (item->selectAction) item->selectAction->run(item);
  if (!self.gone() && changeAction) changeAction->run(this);
}

void Listbox::selectItem(unsigned index) { selectItem(getItem(index)); }

void Listbox::layout() {
  int cw, ch;
  getClientSize(cw, ch);
  int w = cw - 1;
  for (Control* child = firstChild; child; child = child->nextSibling) {
    ListboxItem* item = dynamic_cast<ListboxItem*>(child);
    if (item && item->preferredWidth > w) w = item->preferredWidth;
  }
  int k = 0;
  int y = 0;
  for (Control* child = firstChild; child; child = child->nextSibling) {
    ListboxItem* item = dynamic_cast<ListboxItem*>(child);
    if (!item) continue;
    item->index = k++;
    item->place(0, y, w, y + item->itemHeight - 1);
    y += item->itemHeight;
  }
  if (!selected) selected = dynamic_cast<ListboxItem*>(firstChild);
  Scrollbox::layout();
}

ListboxItem::ListboxItem(Listbox* list)
    : Control(list), listbox(list), text(nullptr), index(-1), preferredWidth(16), itemHeight(fontHeight() + 5) {
  text = zintu_widgets::copyText("");
}

ListboxItem::~ListboxItem() {
  // A list must not keep selecting an entry that is gone.
  if (listbox && listbox->selected == this) listbox->selected = nullptr;
  std::free(text);
  text = nullptr;
  if (selectAction && selectAction->autoDelete) delete selectAction;
  selectAction = nullptr;
}

void ListboxItem::setText(const char* newText) {
  text = zintu_widgets::replaceText(text, newText);
  preferredWidth = textWidth(text, -1) + 16;
}

void ListboxItem::render() {
  int x1, y1, x2, y2;
  getBounds(x1, y1, x2, y2);
  if (listbox && listbox->selected == this) {
    setColor(190, 204, 205, 255);
    fillRect(x1, y1, x2, y2);
    setColor(80, 94, 95, 255);
    if (listbox->focused()) drawRect(x1 + 2, y1 + 1, x2 - 1, y2 - 2);
  } else if (hovered) {
    setColor(210, 224, 225, 128);
  } else {
    setColor(190, 204, 205, 128);
  }
  drawText(x1 + 8, y1 + (y2 - y1 + 1) / 2 - fontHeight() / 2, text, -1);
}

void ListboxItem::focus() {
  if (!listbox) {
    Control::focus();
    return;
  }
  Listbox* list = listbox;
  // Selecting may run actions that delete this entry, the list or its window.
  zintu_core::DeletionWatch listWatch(list);
  list->selectItem(this);
  if (!listWatch.gone()) list->focus();
}

void ListboxItem::onMouseDown(int x, int y, int button) {
  if ((button == 6 || button == 7) && listbox) {
    listbox->onMouseDown(x, y, button);
    return;
  }
  Control::onMouseDown(x, y, button);
}
