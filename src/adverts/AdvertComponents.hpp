#pragma once
// Registers the advert components: the advert controller and the spare advert component.
void RegisterAdvertComponents();
