/*
 * Has the country list build its rows when the popup opens.
 */
#include "ui/setting/Country.hpp"

#include "ui/setting/CountryList.hpp"

namespace zib {

void Country::OnOpen()
{
    if (i_objCountryList)
        i_objCountryList->Init();
}

} // namespace zib
