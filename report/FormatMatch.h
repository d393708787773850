#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The texts that stand for each %s of a printf format in a text made from
// it, so that a reader takes its forms from the writer's own formats. Each
// %s takes the shortest text up to the format's next literal part; nothing
// when the text has another form. With rest, the text may go on after the
// format's end, and rest gets what follows; without, it must end there.
std::optional<std::vector<std::string>> MatchFormat(std::string_view format, std::string_view text,
                                                    std::string_view* rest = nullptr);
