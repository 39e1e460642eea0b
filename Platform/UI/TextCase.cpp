/*
 * Upper-cases whole texts through one CaseMapper, built on the first call and shared by later
 * ones.
 */
#include "Platform/UI/TextCase.hpp"

#include "Platform/UI/CaseMapper.hpp"

namespace ui {

std::string uppercased(const std::string& text, const std::string& locale) {
    static const CaseMapper mapper;
    return mapper.uppercased(text, locale);
}

} // namespace ui
