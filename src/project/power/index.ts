// Power planning: PoE budgets over the cables, heat load, and the power figures of a rack.
export * from './powerTypes';
export * from './poeAnalysis';
export * from './heatLoad';
export * from './rackPower';
export * from './loadMaps';
export * from './poeBudgetChanges';
export * from './powerInputs';
