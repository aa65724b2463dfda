#pragma once

#include <chrono>
#include <stop_token>

#include "download/lamp_download.hpp"
#include "download/serial_port.hpp"

namespace ravix {

inline constexpr std::chrono::milliseconds kLampTickPeriod{1000};
// Once a reply begins, the time its remaining bytes get to arrive before it
// is read (8 bytes take about 2 ms at 38400 baud).
inline constexpr std::chrono::milliseconds kLampReplySettleTime{20};

// How often a wait for a reply looks whether it is to be abandoned.
inline constexpr std::chrono::milliseconds kLampStopCheckPeriod{50};

// Drives a started download to its end on the calling thread with a real
// clock: sleeps on the port until input arrives (then lets the reply settle)
// or the next tick is due, polls and ticks. `tickPeriod` is the timer's period (1 s; tests shorten
// it). A stop request abandons the download within kLampStopCheckPeriod and
// closes the port without reporting.
void RunLampDownload(LampDownload& download, SerialPort& port,
                     std::chrono::milliseconds tickPeriod = kLampTickPeriod,
                     std::stop_token stop = {});

}  // namespace ravix
