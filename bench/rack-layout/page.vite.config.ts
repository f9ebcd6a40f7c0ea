import { pageBenchConfig } from '../lib/pageBenchConfig';

export default pageBenchConfig(new URL('./rackLayoutBench.tsx', import.meta.url));
