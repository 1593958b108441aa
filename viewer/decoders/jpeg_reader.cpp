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
#include "viewer/decoders/picture_reader.h"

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
  if (limit > 0) jpeg->info.mem->max_memory_to_use = limit;
  return true;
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
