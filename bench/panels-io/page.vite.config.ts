import { pageBenchConfig } from '../lib/pageBenchConfig';

export default pageBenchConfig(new URL('./dragBench.tsx', import.meta.url));
