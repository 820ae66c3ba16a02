// make-rules SOURCE_FOLDER OUTPUT_FILE: builds the rules data file from its readable source.

#include <filesystem>
#include <fstream>
#include <iostream>

#include "world/rules_data.h"
#include "world/rules_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make-rules SOURCE_FOLDER OUTPUT_FILE\n";
    // Exit code 2 is for wrong usage, and 1 for any failure while reading, encoding or writing.
    return 2;
  }
  const std::filesystem::path output = argv[2];
  try {
    const quorvel::Bytes bytes = quorvel::EncodeRulesData(quorvel::ReadRulesSource(argv[1]));
    std::filesystem::path temp = output;
    // The bytes go to OUTPUT.tmp and are renamed over OUTPUT only after the write succeeds, so
    // OUTPUT only ever receives a complete file.
    temp += ".tmp";
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      // The flush shows whether the write succeeded, and the closing brace closes the file before
      // the rename.
      if (!out.flush()) throw std::runtime_error("cannot write " + temp.string());
    }
    std::filesystem::rename(temp, output);
  } catch (const std::exception& e) {
    std::cerr << "make-rules: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
