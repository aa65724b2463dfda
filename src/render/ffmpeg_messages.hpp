#pragma once

#include <string>

namespace ravix {

// Keeps FFmpeg's own log off stderr. Its last error line is kept instead, for
// FfmpegErrorText, on the thread that logged it.
void SilenceFfmpegLog();

// Drops the last error FFmpeg logged, once handled.
void ForgetFfmpegLog();

// "`what`: <FFmpeg's text for `code`>", with FFmpeg's last logged error when it
// says more.
std::string FfmpegErrorText(const std::string& what, int code);

}  // namespace ravix
