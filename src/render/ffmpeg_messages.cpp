/*
 * Routes FFmpeg's log through a callback that keeps only the latest error-level line for each
 * thread. FfmpegErrorText appends that line to the next error message and then clears it.
 */
#include "render/ffmpeg_messages.hpp"

#include <cstdarg>
#include <mutex>

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace ravix {
namespace {

thread_local std::string lastLoggedError;

void KeepLastError(void* avClass, int level, const char* format, va_list args) {
  // Higher numbers are less severe, so warnings and everything below them are dropped.
  if (level > AV_LOG_ERROR)
    return;
  char line[512];
  int prefix = 1;
  av_log_format_line2(avClass, level, format, args, line, sizeof line, &prefix);
  std::string text(line);
  // Trailing newlines and spaces are trimmed so the line fits inside parentheses. An all-blank
  // line leaves the earlier error in place.
  while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
    text.pop_back();
  if (!text.empty())
    lastLoggedError = std::move(text);
}

}  // namespace

void SilenceFfmpegLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    av_log_set_level(AV_LOG_ERROR);
    av_log_set_callback(KeepLastError);
  });
}

void ForgetFfmpegLog() {
  lastLoggedError.clear();
}

std::string FfmpegErrorText(const std::string& what, int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  std::string message = what + ": " + text;
  if (!lastLoggedError.empty())
    message += " (" + lastLoggedError + ")";
  lastLoggedError.clear();
  return message;
}

}  // namespace ravix
