// Fuzz target "payload": the input is the JSON text of one stored payload. It is read as every
// record type in FuzzRecords.h, as a database would hand it to the game, and each value read must
// survive a trip through its JSON form.

#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "FuzzRecords.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    barkeep_fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const nlohmann::ordered_json value =
        nlohmann::ordered_json::parse(barkeep_fuzz::AsText(data, size), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return -1;  // not JSON: keep such inputs out of the corpus
    barkeep_fuzz::ReadAsEveryType(barkeep::JsonIn(value, "fuzz"));
    return 0;
}
