/*
 * Runs a two-step serial handshake with the lamp. Start opens the port and sends the start
 * command. Each Poll passes the first byte of a reply to HandleReply, which either sends the erase
 * command and waits again or ends the sequence. Tick counts timer ticks since the last AwaitReply
 * and ends a silent wait through HandleTimeout. Every ending after the start command goes through
 * Finish, which closes the port and makes state_ idle.
 */
#include "download/lamp_download.hpp"

#include <system_error>
#include <utility>

namespace ravix {

LampDownload::~LampDownload() {
  Abandon();
}

void LampDownload::Abandon() {
  if (inProgress())
    Finish();
}

bool LampDownload::Start(const std::filesystem::path& file, const std::string& device) {
  if (inProgress())
    return false;
  // Cleared before any check, so a sequence that fails early never shows the previous run's
  // success.
  succeeded_ = false;
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    report_.ShowMessageBox(kLampFileMissing);
    // True although nothing runs: inProgress() stays false and the failure reaches the caller only
    // through the report.
    return true;
  }
  if (!port_.Open(device)) {
    report_.ShowMessageBox(kLampPortOpenFailed);
    return true;
  }
  auto data = ReadWholeFile(file);
  if (!data) {
    report_.ShowMessageBox(kLampFileMissing);
    // The port is closed directly because state_ is still idle and Finish is not needed.
    port_.Close();
    return true;
  }
  fileData_ = std::move(*data);
  report_.AddMessage(kLampSendStart);
  if (!SendCommand(kLampStartCommand)) {
    report_.ShowMessageBox(kLampWriteFailed);
    report_.AddMessage(kLampStartFailed);
    port_.Close();
    return true;
  }
  // AwaitReply also raises replyWaits_, which the runner watches to restart its tick schedule.
  AwaitReply(State::kAwaitStartReply);
  return true;
}

void LampDownload::Poll() {
  if (!inProgress())
    return;
  std::array<std::uint8_t, kLampMessageBytes> reply{};
  if (port_.Read(reply) > 0)
    HandleReply(reply[0]);
}

void LampDownload::Tick() {
  if (!inProgress())
    return;
  // ticks_ is zeroed by AwaitReply, so ticks one to four pass and the fifth makes 5 > 4 and times
  // out.
  if (++ticks_ > kLampReplyTicks)
    HandleTimeout();
}

bool LampDownload::SendCommand(std::uint8_t code) {
  std::array<std::uint8_t, kLampMessageBytes> command{};
  command[0] = code;
  return port_.Write(command);
}

void LampDownload::AwaitReply(State state) {
  state_ = state;
  ticks_ = 0;
  ++replyWaits_;
}

void LampDownload::HandleReply(std::uint8_t firstByte) {
  if (state_ == State::kAwaitStartReply) {
    if (firstByte != kLampStartCommand) {
      report_.AddMessage(kLampStartWrongReply);
      report_.ShowMessageBox(kLampWrongReplyBox);
      Finish();
      return;
    }
    report_.AddMessage(kLampStartConfirmed);
    report_.AddMessage(kLampSendErase);
    // The rest of a start reply that came in pieces is not an erase reply.
    port_.DiscardInput();
    if (!SendCommand(kLampEraseCommand)) {
      report_.AddMessage(kLampEraseFailed);
      report_.ShowMessageBox(kLampWriteFailed);
      Finish();
      return;
    }
    AwaitReply(State::kAwaitEraseReply);
    return;
  }
  // Only the erase wait reaches here, since Poll calls this only while a reply is awaited.
  if (firstByte != kLampEraseCommand) {
    report_.AddMessage(kLampEraseWrongReply);
    report_.ShowMessageBox(kLampWrongReplyBox);
  } else {
    report_.AddMessage(kLampEraseConfirmed);
    succeeded_ = true;
  }
  Finish();
}

void LampDownload::HandleTimeout() {
  // state_ is read before Finish resets it to idle.
  report_.AddMessage(state_ == State::kAwaitStartReply ? kLampStartTimeout : kLampEraseTimeout);
  report_.ShowMessageBox(kLampTimeoutBox);
  Finish();
}

void LampDownload::Finish() {
  port_.Close();
  state_ = State::kIdle;
}

}  // namespace ravix
