/*
 * Reads the tutorials reply, a list of sections that each hold a list of tutorials. The readers
 * nest: FromJson passes ReadSection to the list reader, and ReadSection passes ReadTutorial on for
 * its own list. Each gives no value as soon as one read fails.
 */
#include "sync/TutorialsResponse.h"

#include "sync/JsonFields.h"

namespace talemoot {

namespace {

std::optional<TutorialsResponse::Tutorial> ReadTutorial(const simdjson::dom::element& element,
                                                        std::string& problem) {
    simdjson::dom::object object;
    TutorialsResponse::Tutorial tutorial;
    // AsObject has to come first, as it fills the object the other reads use; the || chain stops
    // at the first failure, so later reads cannot overwrite its problem text.
    if (!JsonFields::AsObject(element, object, problem) ||
        !JsonFields::Read(object, "title", tutorial.title, problem) ||
        !JsonFields::Read(object, "description", tutorial.description, problem) ||
        !JsonFields::Read(object, "url", tutorial.url, problem)) {
        return std::nullopt;
    }
    return tutorial;
}

std::optional<TutorialsResponse::Section> ReadSection(const simdjson::dom::element& element,
                                                      std::string& problem) {
    simdjson::dom::object object;
    TutorialsResponse::Section section;
    if (!JsonFields::AsObject(element, object, problem) ||
        !JsonFields::Read(object, "title", section.title, problem) ||
        !JsonFields::ReadList(object, "tutorials", section.tutorials, ReadTutorial, problem)) {
        return std::nullopt;
    }
    return section;
}

} // namespace

std::optional<TutorialsResponse> TutorialsResponse::FromJson(std::string_view text) {
    return JsonFields::ListRecordFromText(text, "tutorials", "sections", &TutorialsResponse::sections,
                                          ReadSection);
}

} // namespace talemoot
