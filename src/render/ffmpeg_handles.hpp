/*
 * Wraps FFmpeg's objects in unique_ptr types whose deleters call the matching FFmpeg free
 * function, so an early return anywhere in the render code releases what was allocated up to that
 * point.
 */
#pragma once

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace ravix {

// Owning handles for FFmpeg's objects, each freed by its own function.
struct CodecContextFree {
  // These free functions take a pointer to the pointer and null it; here that clears only the
  // deleter's own copy.
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct OutputFormatClose {
  void operator()(AVFormatContext* f) const {
    // avio_open opens the output file separately, so it is closed here only when one was opened
    // and the format writes a file at all. It is closed before the context itself is freed.
    if (f->pb && !(f->oformat->flags & AVFMT_NOFILE))
      avio_closep(&f->pb);
    avformat_free_context(f);
  }
};
struct InputFormatClose {
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct ResamplerFree {
  void operator()(SwrContext* s) const { swr_free(&s); }
};
struct ScalerFree {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct AudioFifoFree {
  void operator()(AVAudioFifo* f) const { av_audio_fifo_free(f); }
};

using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextFree>;
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;
using OutputFormatPtr = std::unique_ptr<AVFormatContext, OutputFormatClose>;
using InputFormatPtr = std::unique_ptr<AVFormatContext, InputFormatClose>;
using ResamplerPtr = std::unique_ptr<SwrContext, ResamplerFree>;
using ScalerPtr = std::unique_ptr<SwsContext, ScalerFree>;
using AudioFifoPtr = std::unique_ptr<AVAudioFifo, AudioFifoFree>;

}  // namespace ravix
