/*
 * Describes the content page and its reply as field tables that serve both reading and writing.
 */
#include "app/models/entity/terms_entity.h"

#include "app/models/json/record_schema.h"

// `image` and `deleted_at` go through `any`, so they need not be text; `data` below is one nested
// object, where the list replies use `nestedList`.
BX_RECORD(TermsData,
    field("id", &Self::id, integer),
    field("page_title", &Self::pageTitle, text),
    field("long_description", &Self::longDescription, text),
    field("meta_title", &Self::metaTitle, text),
    field("meta_description", &Self::metaDescription, text),
    field("image", &Self::image, any),
    field("created_at", &Self::createdAt, text),
    field("updated_at", &Self::updatedAt, text),
    field("deleted_at", &Self::deletedAt, any))

BX_RECORD(TermsEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("data", &Self::data, nested))
