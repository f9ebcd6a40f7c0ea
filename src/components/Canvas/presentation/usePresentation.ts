// The screen-only presentation of one schematic view: dimmed categories, filters and layers.
import { useCallback, useMemo, useState } from 'react';
import { getEffectiveDeviceTypeCached } from '../../../library/deviceTypes';
import { usePlacementFreeDevices } from '../../../project/placementFreeDevices';
import { useProjectListing } from '../../../project/store';
import { ALL_LAYERS, anyLayerHidden, type PresentationLayers } from './layers';
import { activeFacetCount, attenuatedDeviceIds, deviceFacetValues, EMPTY_FILTERS, type PresentationFilters } from './presentationFilters';

export interface Presentation {
  dimmedCategories: string[];
  setDimmedCategories: (categories: string[]) => void;
  filters: PresentationFilters;
  setFilters: (filters: PresentationFilters) => void;
  layers: PresentationLayers;
  setLayers: (layers: PresentationLayers) => void;
  facetValues: ReturnType<typeof deviceFacetValues>;
  attenuated: Set<string> | null;
  /** A category dimmed, a signal type hidden, a facet chosen or a layer hidden. */
  active: boolean;
  showAll: () => void;
}

export function usePresentation(): Presentation {
  const project = useProjectListing();
  const [dimmedCategories, setDimmedCategories] = useState<string[]>([]);
  const [filters, setFilters] = useState<PresentationFilters>(EMPTY_FILTERS);
  const [layers, setLayers] = useState<PresentationLayers>(ALL_LAYERS);
  // Facets do not depend on where devices sit: a drag keeps them, and the set of faded devices.
  const devices = usePlacementFreeDevices(project.devices);
  const facetValues = useMemo(
    () => deviceFacetValues(devices, project.issues, project.networkInterfaces, project.subnets, (d) => getEffectiveDeviceTypeCached(d).manufacturer),
    [devices, project.issues, project.networkInterfaces, project.subnets],
  );
  const attenuated = useMemo(() => attenuatedDeviceIds(devices, filters, facetValues), [devices, filters, facetValues]);
  const active = dimmedCategories.length > 0 || project.hiddenCableTypes.length > 0 || activeFacetCount(filters) > 0 || anyLayerHidden(layers);
  const { hiddenCableTypes, toggleCableTypeVisibility } = project;
  const showAll = useCallback(() => {
    setDimmedCategories([]);
    setFilters(EMPTY_FILTERS);
    setLayers(ALL_LAYERS);
    for (const type of hiddenCableTypes) toggleCableTypeVisibility(type);
  }, [hiddenCableTypes, toggleCableTypeVisibility]);
  return { dimmedCategories, setDimmedCategories, filters, setFilters, layers, setLayers, facetValues, attenuated, active, showAll };
}
