// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/SurfaceWindow.h"

#include <stdexcept>
#include <string>

#include "game/LevelEdits.h"
#include "game/PaletteColours.h"
#include "platform/Guard.h"
#include "platform/PictureBox.h"
#include "windows/WindowHost.h"

namespace kstv {

// Binds rows of the surface table to a tool window's child pictures and keeps those pictures
// current as the image's bytes change. CreateSurfaces fills pictures_ by matching the window's
// object name, so that name and the named pictures must be set before it runs; PictureOf and
// Recolour then read the array. RedrawOnChanges is a filter on top of ListenToChanges, whose
// handler draws first, recolours second and keeps the text of a failure in lastFailure_.
platform::PictureBox& SurfaceWindow::PictureOf(SurfaceId id) const {
  platform::PictureBox* picture = pictures_[static_cast<size_t>(id)];
  if (!picture)
    throw std::logic_error(std::string(RowOf(id).Name) + " is not a surface of " +
                           objectName().toStdString());
  return *picture;
}

void SurfaceWindow::CreateSurfaces(Program& program) {
  const std::string window = objectName().toStdString();
  for (const SurfaceRow& row : SurfaceTable) {
    if (row.Window != window) continue;
    const QString name = QString::fromLatin1(row.Picture.data(), row.Picture.size());
    auto* picture = findChild<platform::PictureBox*>(name);
    if (!picture) throw std::logic_error(window + " has no picture " + std::string(row.Picture));
    pictures_[static_cast<size_t>(row.Id)] = picture;
    CreateSurface(program, row.Id, *picture);
  }
}

void SurfaceWindow::RedrawOnChanges(Program& program, WindowHost& host,
                                    std::initializer_list<LevelEntry> entries,
                                    std::function<void()> redraw) {
  // The listener outlives this call, but the initializer list's array does not, so the entries are
  // copied.
  const std::vector<LevelEntry> tables(entries);
  ListenToChanges(program, host,
                  [&program, tables, redraw = std::move(redraw)](std::span<const ByteEdit> edits) {
                    if (tables.empty() || TouchesTables(LevelOf(program), edits, tables)) redraw();
                  });
}

void SurfaceWindow::ListenToChanges(Program& program, WindowHost& host,
                                    std::function<void(std::span<const ByteEdit> edits)> changed) {
  changes_ = program.RomImage.History().Listen(host.Guard().Wrap(
      [this, &program, changed = std::move(changed)](std::span<const ByteEdit> edits) {
        try {
          changed(edits);
          if (TouchesColours(LevelOf(program), edits)) Recolour(program);
          // Cleared only after drawing and recolouring both succeed; a failure that returns after
          // a good redraw is therefore reported again.
          lastFailure_.clear();
        } catch (const std::exception& e) {
          if (e.what() == lastFailure_) return;
          Failing(e);
          throw;
        }
      }));
}

void SurfaceWindow::Recolour(Program& program) {
  RecolourSurfaces(program, objectName().toStdString());
  // Slots of surfaces this window did not create are null; testing them first keeps PictureOf from
  // throwing.
  for (const SurfaceRow& row : SurfaceTable)
    if (row.Shown && pictures_[static_cast<size_t>(row.Id)])
      SurfBlit(PictureOf(row.Id), program.*row.Member);
}

}  // namespace kstv
