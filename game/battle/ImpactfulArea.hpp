#pragma once
// ImpactfulArea: a map hazard's box trigger on the battlefield. Its two handlers, run when the area is
// created and when it is destroyed, do nothing here; a hazard derives from it and acts on what enters.
#include "engine/core/Core.hpp"
#include "engine/physics/BoxCollider2D.hpp"

class ImpactfulArea : public bf::Component {
    BF_COMPONENT(ImpactfulArea)
public:
    bf::Ref<bf::BoxCollider2D> areaCollider;

    void Awake() override;
    void OnDestroy() override { OnAreaDestroyed(); }

protected:
    virtual void OnAreaCreated() {}
    virtual void OnAreaDestroyed() {}
};
