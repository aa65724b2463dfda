#pragma once

#include <QString>
#include <filesystem>
#include <optional>
#include <string>

#include "core/dialog_request.hpp"

class QWidget;

namespace ravix {

// "drawing files(*.ddr)|*.ddr" as a Qt name filter.
QString QtNameFilter(const std::string& filter);

// The file dialog an engine model asks for; empty when it is cancelled.
std::optional<std::filesystem::path> QtChooseFile(QWidget* parent,
                                                  const FileDialogRequest& request);

// A Yes/No/Cancel question titled with the window's caption.
DialogAnswer QtAsk(QWidget* parent, const std::string& question);

}  // namespace ravix
