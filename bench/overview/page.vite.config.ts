import { pageBenchConfig } from '../lib/pageBenchConfig';

export default pageBenchConfig(new URL('./overviewBench.tsx', import.meta.url));
