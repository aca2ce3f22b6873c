#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/store/SetProductData.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "ui/store/ProductItem.hpp"

namespace zib {

class EventProductPackageItem;

// An event package row: several items at once, bought once, some only for a sale window counted from the day
// the player's store first showed packages. It hides itself once bought or once its window has closed, and a
// tap on it checks both again before it pays (a second row of the same package, or a countdown step that came
// late, must not sell it twice or after its time).
class EventProductItem final : public ProductRow {
public:
    // Scene values.
    engine::Ref<engine::Image> i_imgIcon;
    engine::Ref<engine::Text> i_txtName;
    engine::Ref<GameObject> i_objTime;
    engine::Ref<engine::Text> i_txtTime;
    engine::Ref<GameObject> i_objPackage;
    std::vector<engine::Ref<EventProductPackageItem>> i_listPackageItem;

    TimeSpan ts_remainTime;
    std::shared_ptr<const zib::SetProductData> m_objSetProductData;

    void SetData(std::shared_ptr<const zib::SetProductData> product);
    void SetProductData();
    void SetPurchasable() override;
    void OnClick_Purchase() override;

    // The package is owned already or its window has closed.
    bool IsSoldOut() const;
    // The countdown text for a time left: days and hours from one hour up, else minutes and seconds; and the
    // seconds until the text next changes.
    static std::string RemainTimeText(TimeSpan remain, double& nextStepSeconds);

protected:
    bool CountsPurchase() const override { return false; }

private:
    engine::Routine UpdateRemainTime();
    // The window's end: the register date (never later than now) plus the package's minutes.
    DateTime WindowEnd() const;
};

} // namespace zib
