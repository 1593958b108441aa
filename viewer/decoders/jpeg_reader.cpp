// JPEG/JFIF through libjpeg: its error exit and messages go to the decoder's messages, its input
// comes from the picture stream, and the display's options become its decoding settings.
//
// libjpeg's error exit must not return, so each entry point below sets a jump target first;
// those routines keep only plain locals so that jumping back over them is sound.
#include <csetjmp>
#include <cstddef>
#include <cstdio>  // before the library headers, which use FILE and size_t
#include <cstring>

#include <jpeglib.h>
// jerror.h after jpeglib.h, whose types it uses
#include <jerror.h>

#include "platform/process.h"
#include "viewer/decoders/jpeg_memory.h"
#include "viewer/decoders/picture_reader.h"

namespace viewer {

namespace {

constexpr int kInputBytes = 4096;

struct ErrorHook {
  jpeg_error_mgr library;  // first: libjpeg hands back a pointer to it
  PictureDecoder* decoder = nullptr;
  std::jmp_buf jump;
};

struct StreamSource {
  jpeg_source_mgr library;  // first, as above
  codecs::ByteStream* stream = nullptr;
  bool atStart = true;
  JOCTET bytes[kInputBytes];
};

struct JpegState {
  jpeg_decompress_struct info;
  ErrorHook error;
  StreamSource source;
  jpeg_progress_mgr progress;  // lets a key or the termination signal end a long step
  JpegStoreBudget storeBudget;
  bool created = false;
};

JpegState& stateOf(PictureDecoder& decoder) { return *static_cast<JpegState*>(decoder.state); }

ErrorHook& hookOf(j_common_ptr info) { return *reinterpret_cast<ErrorHook*>(info->err); }

// How many numbers a library message format takes (at most four; a text is not one).
int numbersIn(const char* format) {
  int count = 0;
  for (const char* at = format; at != nullptr && *at != '\0'; ++at) {
    if (*at != '%') continue;
    ++at;
    while ((*at >= '0' && *at <= '9') || *at == '.' || *at == '-' || *at == 'l') ++at;
    if (*at == '\0') break;
    if (*at != '%' && *at != 's') ++count;
  }
  return count > 4 ? 4 : count;
}

[[noreturn]] void exitWithError(j_common_ptr info) {
  ErrorHook& hook = hookOf(info);
  PictureDecoder& decoder = *hook.decoder;
  const jpeg_error_mgr& error = hook.library;
  decoder.failed = true;
  decoder.error = PictureMessage{};
  if (error.msg_code > 0 && error.msg_code <= error.last_jpeg_message)
    decoder.error.format = error.jpeg_message_table[error.msg_code];
  for (int index = 0; index < 4; ++index) decoder.error.numbers[index] = error.msg_parm.i[index];
  decoder.error.numberCount = numbersIn(decoder.error.format);
  hook.library.format_message(info, decoder.error.text);
  std::longjmp(hook.jump, 1);
}

// Ends the picture from inside the library with a message of ours, as its error exit would.
[[noreturn]] void abandonPicture(j_common_ptr info, const char* message) {
  ErrorHook& hook = hookOf(info);
  PictureDecoder& decoder = *hook.decoder;
  decoder.failed = true;
  decoder.error = PictureMessage{};
  decoder.error.format = message;
  std::snprintf(decoder.error.text, sizeof decoder.error.text, "%s", message);
  std::longjmp(hook.jump, 1);
}

// Called by the library while it works through the file (a progressive picture is read whole
// before its first row): the termination signal ends the picture, and so does what the sink
// says of a waiting key.
void watchProgress(j_common_ptr info) {
  if (platform::caughtTerminationSignal() != 0) abandonPicture(info, "");
  const PictureSink* sink = hookOf(info).decoder->sink;
  if (sink == nullptr || sink->poll == nullptr) return;
  if (const char* stop = sink->poll(sink->context)) abandonPicture(info, stop);
}

// Warnings (level -1) count against the picture; trace lines pass by their level.
void emitMessage(j_common_ptr info, int level) {
  ErrorHook& hook = hookOf(info);
  char text[JMSG_LENGTH_MAX];
  if (level < 0) {
    ++hook.library.num_warnings;
    hook.library.format_message(info, text);
    decoderWarning(*hook.decoder, text);
  } else if (level <= hook.decoder->traceLevel) {
    hook.library.format_message(info, text);
    decoderTrace(*hook.decoder, level, text);
  }
}

StreamSource& sourceOf(j_decompress_ptr info) {
  return *reinterpret_cast<StreamSource*>(info->src);
}

void startSource(j_decompress_ptr) {}
void endSource(j_decompress_ptr) {}

// A file that ends early gets an end-of-picture marker, as the library expects, after a warning.
boolean fillInput(j_decompress_ptr info) {
  StreamSource& source = sourceOf(info);
  int count = codecs::streamRead(*source.stream, source.bytes, kInputBytes);
  if (count <= 0) {
    if (source.atStart) ERREXIT(info, JERR_INPUT_EMPTY);
    WARNMS(info, JWRN_JPEG_EOF);
    source.bytes[0] = 0xFF;
    source.bytes[1] = JPEG_EOI;
    count = 2;
  }
  source.atStart = false;
  source.library.next_input_byte = source.bytes;
  source.library.bytes_in_buffer = static_cast<std::size_t>(count);
  return TRUE;
}

void skipInput(j_decompress_ptr info, long count) {
  StreamSource& source = sourceOf(info);
  while (count > 0) {
    if (count <= static_cast<long>(source.library.bytes_in_buffer)) {
      source.library.next_input_byte += count;
      source.library.bytes_in_buffer -= static_cast<std::size_t>(count);
      return;
    }
    count -= static_cast<long>(source.library.bytes_in_buffer);
    fillInput(info);
  }
}

void attachSource(JpegState& jpeg, codecs::ByteStream& stream) {
  StreamSource& source = jpeg.source;
  source.stream = &stream;
  source.library.init_source = startSource;
  source.library.fill_input_buffer = fillInput;
  source.library.skip_input_data = skipInput;
  source.library.resync_to_restart = jpeg_resync_to_restart;
  source.library.term_source = endSource;
  source.library.bytes_in_buffer = 0;
  source.library.next_input_byte = nullptr;
  jpeg.info.src = &source.library;
}

bool openJpeg(PictureDecoder& decoder) {
  auto* jpeg = new JpegState;
  decoder.state = jpeg;
  jpeg->info.err = jpeg_std_error(&jpeg->error.library);
  jpeg->error.library.error_exit = exitWithError;
  jpeg->error.library.emit_message = emitMessage;
  jpeg->error.library.trace_level = decoder.traceLevel;
  jpeg->error.decoder = &decoder;
  if (setjmp(jpeg->error.jump)) return false;
  jpeg_create_decompress(&jpeg->info);
  jpeg->created = true;
  attachSource(*jpeg, *decoder.stream);
  const long limit = jpegMemoryLimit(platform::environmentValue("JPEGMEM"));
  jpeg->info.mem->max_memory_to_use = limit > 0 ? limit : kDefaultJpegMemory;
  jpeg->storeBudget.bytesLeft = jpegBackingStoreRoom();
  jpeg->info.client_data = &jpeg->storeBudget;
  jpeg->progress.progress_monitor = watchProgress;
  jpeg->info.progress = &jpeg->progress;
  return true;
}

// The whole-picture buffers the library will keep: the coefficients of a picture in several
// scans (progressive ones among them), and the rows of a two-pass colour quantization.
long long wholePictureBytes(jpeg_decompress_struct& info, bool withOutput) {
  long long bytes = 0;
  if (jpeg_has_multiple_scans(&info)) {
    for (int index = 0; index < info.num_components; ++index) {
      const jpeg_component_info& component = info.comp_info[index];
      const long long blocksAcross = component.width_in_blocks + component.h_samp_factor;
      const long long blocksDown = component.height_in_blocks + component.v_samp_factor;
      bytes += blocksAcross * blocksDown * DCTSIZE2 * static_cast<long long>(sizeof(JCOEF));
    }
  }
  if (withOutput && info.quantize_colors && info.two_pass_quantize)
    bytes += static_cast<long long>(info.output_width) * info.out_color_components *
             (info.output_height + info.max_v_samp_factor);
  return bytes;
}

// False (and the picture refused) when those buffers fit neither the memory nor the room
// left for the temporary files.
bool fitsTheLimits(PictureDecoder& decoder, jpeg_decompress_struct& info, bool withOutput) {
  const JpegState& jpeg = stateOf(decoder);
  const long long room = info.mem->max_memory_to_use + jpeg.storeBudget.bytesLeft;
  if (wholePictureBytes(info, withOutput) <= room) return true;
  return decoderError(decoder, kJpegTooLarge, static_cast<int>(info.image_width),
                      static_cast<int>(info.image_height), 0, 0, 2);
}

// Chroma sampled once per 2 × 2 block of pixels.
bool twoByTwoChroma(const jpeg_decompress_struct& info) {
  if (info.num_components < 3) return false;
  const jpeg_component_info& chroma = info.comp_info[1];
  return info.max_h_samp_factor == 2 * chroma.h_samp_factor &&
         info.max_v_samp_factor == 2 * chroma.v_samp_factor;
}

void describeHeader(const jpeg_decompress_struct& info, PictureHeader& header) {
  header = PictureHeader{};
  header.format = PictureFormat::jpeg;
  header.width = static_cast<int>(info.image_width);
  header.height = static_cast<int>(info.image_height);
  header.grey = info.jpeg_color_space == JCS_GRAYSCALE;
  header.components = header.grey ? 1 : 3;
  header.colourSpace = header.grey                          ? ColourSpace::grey
                       : info.jpeg_color_space == JCS_YCbCr ? ColourSpace::ycbcr
                                                            : ColourSpace::rgb;
  if (!header.grey)
    std::snprintf(header.sampling, sizeof header.sampling, " (h%dv%d)",
                  info.comp_info[0].h_samp_factor, info.comp_info[0].v_samp_factor);
}

bool readJpegHeader(PictureDecoder& decoder) {
  JpegState& jpeg = stateOf(decoder);
  if (setjmp(jpeg.error.jump)) return false;
  jpeg_read_header(&jpeg.info, TRUE);
  if (!fitsTheLimits(decoder, jpeg.info, false)) return false;
  describeHeader(jpeg.info, decoder.header);
  return true;
}

void applyOptions(jpeg_decompress_struct& info, const PictureHeader& header,
                  const DecodeOptions& options) {
  info.do_block_smoothing = options.blockSmoothing ? TRUE : FALSE;
  info.do_fancy_upsampling = options.interpolateChroma || !twoByTwoChroma(info) ? TRUE : FALSE;
  info.quantize_colors = FALSE;
  if (options.greyOutput || header.grey) {
    info.out_color_space = JCS_GRAYSCALE;
  } else if (options.quantizeColours > 0) {
    info.out_color_space = JCS_RGB;
    info.quantize_colors = TRUE;
    info.desired_number_of_colors = options.quantizeColours > 256 ? 256 : options.quantizeColours;
    info.two_pass_quantize = options.twoPassQuantize ? TRUE : FALSE;
    info.dither_mode = options.dither ? JDITHER_FS : JDITHER_NONE;
  } else if (options.ycbcrOutput && info.jpeg_color_space == JCS_YCbCr) {
    info.out_color_space = JCS_YCbCr;
  } else {
    info.out_color_space = JCS_RGB;
  }
}

void describeOutput(const jpeg_decompress_struct& info, PictureOutput& output, ColourMap& map) {
  output.width = static_cast<int>(info.output_width);
  output.height = static_cast<int>(info.output_height);
  output.components = info.output_components;
  output.colourMapped = info.quantize_colors != FALSE;
  output.colourSpace = info.out_color_space == JCS_GRAYSCALE ? ColourSpace::grey
                       : info.out_color_space == JCS_YCbCr   ? ColourSpace::ycbcr
                                                             : ColourSpace::rgb;
  if (!output.colourMapped) return;
  map = ColourMap{};
  map.count = info.actual_number_of_colors > 256 ? 256 : info.actual_number_of_colors;
  for (int index = 0; index < map.count; ++index) {
    map.red[index] = info.colormap[0][index];
    map.green[index] = info.colormap[1][index];
    map.blue[index] = info.colormap[2][index];
  }
}

bool startJpegOutput(PictureDecoder& decoder, const DecodeOptions& options, PictureOutput& output,
                     ColourMap& map) {
  JpegState& jpeg = stateOf(decoder);
  if (setjmp(jpeg.error.jump)) return false;
  applyOptions(jpeg.info, decoder.header, options);
  jpeg_calc_output_dimensions(&jpeg.info);
  if (!fitsTheLimits(decoder, jpeg.info, true)) return false;
  jpeg_start_decompress(&jpeg.info);
  describeOutput(jpeg.info, output, map);
  return true;
}

int readJpegRow(PictureDecoder& decoder, std::uint8_t* pixels) {
  JpegState& jpeg = stateOf(decoder);
  if (setjmp(jpeg.error.jump)) return -1;
  JSAMPROW row = pixels;
  // Our source never suspends, so a missing row is the library's own fault.
  if (jpeg_read_scanlines(&jpeg.info, &row, 1) != 1) ERREXIT(&jpeg.info, JERR_CANT_SUSPEND);
  return static_cast<int>(jpeg.info.output_scanline) - 1;
}

void closeJpeg(PictureDecoder& decoder) {
  auto* jpeg = static_cast<JpegState*>(decoder.state);
  if (jpeg != nullptr && jpeg->created) jpeg_destroy_decompress(&jpeg->info);
  delete jpeg;
  decoder.state = nullptr;
}

}  // namespace

const PictureReader& jpegReader() {
  static constexpr PictureReader kReader{openJpeg, readJpegHeader, startJpegOutput, readJpegRow,
                                         closeJpeg};
  return kReader;
}

}  // namespace viewer
