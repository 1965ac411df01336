/*
 * Copies a transform's placement into a record, from either its local or its world values.
 */
#include "frame/PointData.h"

#include "engine/core/Transform.h"

PointData::PointData(const eng::Transform& model, bool local)
    : pos(local ? model.localPosition() : model.position()),
      euler(local ? model.localEulerAngles() : model.eulerAngles()),
      scale(local ? model.localScale() : model.lossyScale()) {}
