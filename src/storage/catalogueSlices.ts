// The twelve catalogue lists that a bundle carries after the document fields, in saved order.
export const CATALOGUE_SLICES = [
  'racks',
  'zones',
  'floors',
  'vlans',
  'dinPanels',
  'drawings',
  'deviceLayoutRoutes',
  'deviceLayoutZones',
  'deviceLayoutFloors',
  'deviceLayoutJunctions',
  'deviceLayoutDimensions',
  'physicalCableTypes',
] as const;

export type CatalogueSlice = (typeof CATALOGUE_SLICES)[number];
